/*
 * Drives small scenes through the test harness and checks what it reports back: call order,
 * clocks, taps, waits, the UI dump and screenshots. The tap tests share a fixture that builds one
 * canvas, lets its button listeners append to a list of clicks, and steps a frame so that a layout
 * exists before anything is tapped. A test then changes the scene, asks for a tap, and compares
 * the result's path or error text, often together with the list, so that a refused tap is also
 * shown to have clicked nothing.
 */
#include <gtest/gtest.h>

#include "engine/base/FrameCounter.h"
#include "engine/base/WallClock.h"
#include "engine/core/Transform.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/DumpFieldSource.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "support/TemporaryFolder.h"
#include "tests/engine/core/LifecycleDemo.h"

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;

TEST(TestHarness, DemoSceneShowsTheLifeCycleOrder) {
    // Declared before the harness and so destroyed after it: the recorder keeps a reference to
    // this list and may still be called while the scene is torn down.
    Strings calls;
    Engine::TestHarness harness;
    Engine::RegisterLifecycleDemo(harness.GetWorld(),
                                  [&](const std::string& call) { calls.push_back(call); });
    // Loading runs the first frame as well, which is why the list below reaches Update without a
    // Step.
    harness.LoadScene(Engine::LifecycleDemoScene);
    EXPECT_EQ(calls, (Strings{"Demo.Awake", "Demo.OnEnable", "Demo.Start",
                              // Instantiated during Start: awoken inside the call, started in the
                              // same start step, so it updates in this frame too.
                              "Spark.Awake", "Spark.OnEnable", "Spark.Start",
                              // The first Update wakes the sleeper, which starts next frame.
                              "Demo.Update", "Sleeper.Awake", "Sleeper.OnEnable", "Spark.Update"}));
    calls.clear();
    harness.Step();
    // The comparison is exact, so it also shows that neither Demo nor Spark logs anything in the
    // second frame.
    EXPECT_EQ(calls, (Strings{"Sleeper.Start", "Sleeper.Update"}));
    calls.clear();
    // Spark has to be there now, or its absence after the half second would prove nothing.
    ASSERT_NE(harness.Find("/Demo/Spark"), nullptr);
    harness.AdvanceTime(0.5);
    EXPECT_EQ(calls, (Strings{"Spark.OnDisable", "Spark.OnDestroy"}));
    EXPECT_EQ(harness.Find("/Demo/Spark"), nullptr);
    EXPECT_NE(harness.FindComponent<Engine::Component>("/Demo/Sleeper"), nullptr);
}

TEST(TestHarness, ClocksMoveOnlyWithSteppedFrames) {
    Engine::TestHarness harness;
    // No frame has run yet: the wall clock already stands at the harness's fixed start, not at the
    // machine's time.
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), Engine::TestHarness::DefaultStartTime);
    // The second argument is the length of each frame, not of the whole run: three frames of 0.5 s
    // add 1.5 s.
    harness.Step(3, 0.5);
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), Engine::TestHarness::DefaultStartTime + 1.5);
    EXPECT_EQ(Engine::FrameCounter::Get(), 3);
    // An hour passing in one frame: the wall clock takes it all, game time only a capped frame.
    harness.Step(1, 3600.0);
    EXPECT_DOUBLE_EQ(harness.WallClockNow(), Engine::TestHarness::DefaultStartTime + 3601.5);
    // The first three frames add at most 1.5 s of game time, so staying below 2.0 leaves the
    // hour-long frame less than half a second if those ran in full.
    EXPECT_LT(harness.GetWorld().GetTime().GameTime(), 2.0);
    harness.SetWallClock(100.0);
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), 100.0);
    // Get throws for a path that leads nowhere, where Find returns null.
    EXPECT_THROW(harness.Get("/Nothing"), std::runtime_error);
}

using Engine::Color;
using Engine::RectPlacement;
using Engine::UiBuilder;

// A canvas with a "Buy" button, a "Sell" button under a covering panel, two rows that both say "OK",
// and a text faded out.
class HarnessTaps : public testing::Test {
protected:
    // The canvas is a reference and must be bound here, which works because the harness is
    // declared above it and so already exists.
    HarnessTaps() : canvas(UiBuilder::Canvas(harness.GetWorld(), "Canvas")) {
        buy = &UiBuilder::TextButton(canvas, "Buy", RectPlacement::At({0.5f, 0.8f}, {300, 120}), "Buy",
                                     Color::Black());
        sell = &UiBuilder::TextButton(canvas, "Sell", RectPlacement::At({0.5f, 0.5f}, {300, 120}), "Sell",
                                      Color::Black());
        // Made after the Sell button, so it lies on top of it. Both are centred on the same point,
        // and 600 by 400 covers 300 by 120 completely.
        overlay =
            &UiBuilder::Panel(canvas, "Overlay", RectPlacement::At({0.5f, 0.5f}, {600, 400}), Color::White())
                 .GetSceneObject();
        for (const char* name : {"Row 1", "Row 2"}) {
            // The fifth character of the name is its digit, so Row 1 gets the height 0.3 and Row 2
            // gets 0.2. On a canvas 1920 high they are 192 units apart, more than their height of
            // 120.
            SceneObject& row = UiBuilder::Rectangle(
                canvas, name, RectPlacement::At({0.5f, name[4] == '1' ? 0.3f : 0.2f}, {800, 120}));
            Engine::Button& ok =
                UiBuilder::TextButton(row, "Ok Button", RectPlacement::Stretch(), "OK", Color::Black());
            // The name is captured by value. It points to a string literal, so it stays valid
            // after the loop has ended.
            ok.OnClick.AddListener([this, name] { clicks.push_back(std::string(name)); });
        }
        // The label stays active and keeps its text; an alpha of zero on its group is all that
        // hides it. Tests can so tell a faded object from a missing one.
        UiBuilder::Label(canvas, "Ghost", RectPlacement::At({0.5f, 0.1f}, {300, 80}), "Boo", 30,
                         Color::Black())
            .GetSceneObject()
            .AddComponent<Engine::AlphaGroup>()
            .Alpha = 0.0f;
        buy->OnClick.AddListener([this] { clicks.push_back("Buy"); });
        sell->OnClick.AddListener([this] { clicks.push_back("Sell"); });
        // One frame lays the canvas out; taps need the resulting rectangles.
        harness.Step();
    }
    using SceneObject = Engine::SceneObject;

    Engine::TestHarness harness;
    SceneObject& canvas;
    Engine::Button* buy = nullptr;
    Engine::Button* sell = nullptr;
    SceneObject* overlay = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(HarnessTaps, ATapOnACoveredButtonFailsAndNamesWhatCoversIt) {
    // The text is found on the button's label, so the error names the label's path and not the
    // button's.
    const Engine::TapResult covered = harness.TapText("Sell");
    EXPECT_FALSE(covered);
    EXPECT_EQ(covered.Error(), "/Canvas/Sell/Label is covered by /Canvas/Overlay");
    EXPECT_FALSE(harness.TapPath("/Canvas/Sell"));
    EXPECT_TRUE(clicks.empty()) << "a refused tap is not made at all";

    overlay->SetActive(false);
    const Engine::TapResult tapped = harness.TapText("Sell");
    ASSERT_TRUE(tapped) << tapped.Error();
    // On success the result holds the path of the button that took the tap, although the text
    // belongs to its label.
    EXPECT_EQ(*tapped, "/Canvas/Sell");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Sell"}));
}

TEST_F(HarnessTaps, APressThatAPanelTakesInItsOwnFrameIsCancelledAndNamed) {
    // Sell must lie open when the harness looks at it before pressing; otherwise the tap would be
    // refused as covered and no press would be made.
    overlay->SetActive(false);
    // The panel comes up in the very frame of the press, before the pointer router runs.
    Engine::DisplaySystem& display = harness.Display();
    harness.GetWorld().AddFrameHook(
        Engine::FramePhase::Input, "panel pops up",
        [&] {
            // Events are queued only once the harness has decided to press. Waiting for them
            // places the panel between that check and the delivery of the press.
            if (display.Input().HasQueuedEvents()) {
                overlay->SetActive(true);
            }
        },
        -1);
    const Engine::TapResult result = harness.TapText("Sell");
    EXPECT_FALSE(result);
    // This wording differs from that of a refused tap: here a press was really sent, and the error
    // names both its target and the object it reached.
    EXPECT_EQ(result.Error(),
              "the press on /Canvas/Sell/Label went to /Canvas/Overlay instead; it was cancelled");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HarnessTaps, NonInteractableHiddenAndMissingTargetsFailWithTheReason) {
    buy->SetInteractable(false);
    struct Case {
        std::string Text;
        std::string Error;
    };
    // Buy is found and then refused for its state. Boo is faded out, so a search by text answers
    // just as it does for a text that exists nowhere.
    for (const Case& c : std::vector<Case>{
             {"Buy", "/Canvas/Buy/Label is not interactable"},
             {"Boo", "no visible text \"Boo\""},
             {"Nothing", "no visible text \"Nothing\""},
         }) {
        SCOPED_TRACE(c.Text);
        const Engine::TapResult result = harness.TapText(c.Text);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Error(), c.Error);
    }
    // A path names one object whether it shows or not, so here the reason for its being hidden can
    // be given.
    EXPECT_EQ(harness.TapPath("/Canvas/Ghost").Error(), "/Canvas/Ghost is not visible (faded out (alpha 0))");
    EXPECT_EQ(harness.TapPath("/Canvas/Nope").Error(), "no object at \"/Canvas/Nope\"");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HarnessTaps, EqualTextsAreChosenByParentAndIndex) {
    // With a parent given, the search covers that row alone, so its single OK needs no index.
    ASSERT_TRUE(harness.TapText("OK", "/Canvas/Row 2"));
    // An empty parent searches the whole UI, and the index then picks among equal texts, counted
    // from zero: 0 is Row 1 and 1 is Row 2.
    ASSERT_TRUE(harness.TapText("OK", {}, 0));
    ASSERT_TRUE(harness.TapText("OK", {}, 1));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row 2", "Row 1", "Row 2"}));
    EXPECT_EQ(harness.TapText("OK", {}, 2).Error(), "no visible text \"OK\" at index 2 (2 shown)");
    // The text is shown, but outside the given parent, so the error adds where it can be found.
    EXPECT_EQ(harness.TapText("Buy", "/Canvas/Row 1").Error(),
              "no visible text \"Buy\" under /Canvas/Row 1 (it is shown at /Canvas/Buy/Label)");
    // The missing parent is reported, not the text that could not be looked for below it.
    EXPECT_EQ(harness.TapText("OK", "/Canvas/Row 9").Error(), "no object at \"/Canvas/Row 9\"");
}

TEST_F(HarnessTaps, TextsScrolledOutOfTheirViewportAreNotVisible) {
    // The viewport is 100 units high and each row asks for 100, so First fills it and Third starts
    // about 200 down. Second borders on the edge and is not checked.
    Engine::ScrollView& list = UiBuilder::VerticalScrollView(
        canvas, "List", RectPlacement::At({0.5f, 0.95f}, {400, 100}), Color::White(), 0, {});
    for (const char* text : {"First", "Second", "Third"}) {
        // The three labels get the same placement; it is the layout of the content, using the
        // preferred heights, that stacks them.
        UiBuilder::Label(UiBuilder::ContentOf(list), text, RectPlacement::At({0.5f, 0.5f}, {400, 100}), text,
                         30, Color::Black())
            .GetSceneObject()
            .AddComponent<Engine::LayoutElement>()
            .PreferredHeight = 100;
    }
    // The rows have their places only after a layout, so a frame must pass before the probe is
    // asked.
    harness.Step();
    const Engine::SceneProbe probe = harness.Probe();
    EXPECT_NE(probe.FindText("First").ValueOr(nullptr), nullptr);
    EXPECT_FALSE(probe.FindText("Third").Ok());
    EXPECT_EQ(probe.WhyHidden(harness.Get("/Canvas/List/Viewport/Content/Third")),
              "scrolled or masked out of sight");
}

TEST_F(HarnessTaps, WaitsEndWhenTheTextShowsOrTheTimeRunsOut) {
    SceneObject& late = harness.Get("/Canvas/Ghost");
    const double start = harness.GetWorld().GetTime().GameTime();
    // The hook reveals the text half a second after start. It holds locals of this test by
    // reference, so no frame may be stepped once the test body is left.
    harness.GetWorld().AddFrameHook(Engine::FramePhase::Update, "reveal", [&] {
        if (harness.GetWorld().GetTime().GameTime() >= start + 0.5) {
            late.GetComponent<Engine::AlphaGroup>()->Alpha = 1.0f;
        }
    });
    // The limit of 0.2 s ends before the reveal at 0.5 s, so the wait must give up, having used
    // about that much game time; the tolerance of 0.02 is a little more than one frame.
    EXPECT_FALSE(harness.WaitForText("Boo", 0.2));
    EXPECT_NEAR(harness.GetWorld().GetTime().GameTime() - start, 0.2, 0.02);
    EXPECT_TRUE(harness.WaitForText("Boo", 1.0));
    // The second wait began near 0.2 s and could last until 1.2 s. Ending below 0.6 shows that it
    // returned when the text appeared.
    EXPECT_LT(harness.GetWorld().GetTime().GameTime() - start, 0.6);
    int calls = 0;
    // With no time allowed, the condition must be tried before the limit is looked at. It holds on
    // its first call only, so a result thrown away would also fail here.
    EXPECT_TRUE(harness.WaitUntil([&] { return ++calls == 1; }, 0.0))
        << "a condition that holds needs no frame";
}

TEST_F(HarnessTaps, RunForStepsFramesOfAtMostTheGivenLength) {
    const int frames = harness.GetWorld().GetTime().FrameCount();
    const double wall = harness.WallClockNow();
    // A quarter second in steps of 0.1 takes frames of 0.1, 0.1 and 0.05 s: three frames, with the
    // last one cut short so that the total is exact.
    harness.RunFor(0.25, 0.1);
    EXPECT_EQ(harness.GetWorld().GetTime().FrameCount() - frames, 3);
    EXPECT_NEAR(harness.WallClockNow() - wall, 0.25, 1e-6);
}

// Adds the step it stands for, as a tutorial arrow would.
class StepMarker final : public Engine::Component, public Engine::DumpFieldSource {
public:
    // The entry passed in belongs to the object carrying this component, so the keys end up beside
    // its type and rectangle.
    void AddDumpFields(nlohmann::ordered_json& entry) const override {
        entry["arrow"] = 3;
        entry["target"] = "/Canvas/Buy";
    }
};

TEST_F(HarnessTaps, TheUiDumpListsVisibleObjectsInCanvasUnitsWithExtraFields) {
    harness.Get("/Canvas/Buy").AddComponent<StepMarker>();
    const nlohmann::ordered_json ui = harness.Probe().UiJson();
    // Returns a copy of the entry with this path, or a null value if there is none, which lets a
    // test check that an object is left out.
    const auto entry = [&](const std::string& path) {
        for (const auto& item : ui) {
            if (item["path"] == path) {
                return item;
            }
        }
        return nlohmann::ordered_json();
    };
    // The canvas measures 1080 by 1920 units. The left edge is 540 - 150 = 390; the top is 384 -
    // 0.2 * 120 = 360, as a pivot at 80% of the height leaves a fifth of the button above the
    // anchor.
    const auto buyEntry = entry("/Canvas/Buy");
    EXPECT_EQ(buyEntry["type"], "Button");
    // Anchored (and pivoted) at 80% of the height from the bottom: 384 canvas units from the top.
    EXPECT_EQ(buyEntry["rect"], nlohmann::ordered_json::parse("[390, 360, 300, 120]"));
    EXPECT_EQ(buyEntry["interactable"], true);
    EXPECT_EQ(buyEntry["arrow"], 3);
    EXPECT_EQ(entry("/Canvas/Buy/Label")["text"], "Buy");
    EXPECT_EQ(entry("/Canvas/Buy/Label")["interactable"], true) << "a tap on the label presses the button";
    EXPECT_EQ(entry("/Canvas/Overlay")["interactable"], false) << "nothing takes a tap on a bare panel";
    buy->SetInteractable(false);
    // The dump taken above is a snapshot, so the change can be seen only in a new one.
    EXPECT_EQ(harness.Probe().UiJson()[1]["interactable"], false);
    EXPECT_TRUE(entry("/Canvas/Ghost").is_null()) << "faded out";
}

TEST_F(HarnessTaps, WorldTapsGoThroughThePickerAndRefuseWhatTheUiCovers) {
    Engine::World& world = harness.GetWorld();
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddComponent<Engine::Camera>();
    // The crate stays at the origin, ten units in front of the camera, and therefore appears at
    // the centre of the screen, where both Overlay and Sell lie.
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    SceneObject& crate = world.CreateObject("Crate");
    crate.AddComponent<Engine::BoxCollider>();
    harness.Step();
    const auto visible = harness.Probe().VisibleWorld();
    // The list must hold its one entry before it is indexed. The camera object has no collider and
    // is not listed.
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].Name, "Crate");
    // The crate stands in the middle of the screen, under the overlay.
    EXPECT_EQ(harness.TapWorld("Crate").Error(), "/Crate is covered by /Canvas/Overlay");
    overlay->SetActive(false);
    EXPECT_EQ(harness.TapWorld("Crate").Error(), "/Crate is covered by /Canvas/Sell");
    // Two UI objects lie over the crate, and each tap names the one that is topmost at that
    // moment. The world is reached once both are gone.
    sell->GetSceneObject().SetActive(false);
    const Engine::TapResult tapped = harness.TapWorld("Crate");
    EXPECT_TRUE(tapped) << tapped.Error();
    EXPECT_EQ(*tapped, "/Crate");
    EXPECT_EQ(harness.TapWorld("Barrel").Error(), "no visible world object \"Barrel\"");
}

TEST_F(HarnessTaps, ScreenshotsAreDrawnOnDemandIntoAnExistingFolder) {
    TavlinTest::TemporaryFolder folder;
    // The folder is not created on the way: a missing one is an error, and the message says so.
    const Engine::Result<void> missing = harness.Screenshot(folder.Path() / "missing" / "shot.png");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("does not exist"), std::string::npos) << missing.Error();
    // The folder exists this time, so the file ending alone makes this fail, and the error names
    // the one expected.
    const Engine::Result<void> bitmap = harness.Screenshot(folder.Path() / "shot.bmp");
    EXPECT_FALSE(bitmap.Ok());
    EXPECT_NE(bitmap.Error().find(".png"), std::string::npos) << bitmap.Error();
    const Engine::Result<void> shot = harness.Screenshot(folder.Path() / "shot.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "shot.png"), 0u);
}

}  // namespace
