// The display draws a frame only when something visible changed, and then in the very next frame.
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldSprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Keeps what the last frame drew, one line per draw call, in drawing order.
class RecordingRenderer final : public Renderer {
public:
    // Holds the last frame that was drawn. A step that draws nothing leaves it as it was, so a
    // test can still look at it many quiet frames later.
    std::vector<std::string> Frame;
    int Frames = 0;

    RendererKind Kind() const override { return RendererKind::Null; }
    // The pixel positions expected in the tests rest on this size. Its centre is 540,960, so a
    // centred square of 400 starts at 340,760.
    PixelSize OutputSize() const override { return {1080, 1920}; }
    void BeginFrame(Color) override {
        // The base class's count of draw calls starts over with the recorded lines; Record adds to
        // both.
        ResetDrawCalls();
        Frame.clear();
        ++Frames;
    }
    void EndFrame() override {}
    void FillRect(const ScreenRect& rect, Color) override { Record("rect " + Where(rect)); }
    // The corner radius is left out of the line, but the alpha is kept as a whole percentage: 0.5
    // gives 50.5 after the rounding term and is cut to 50.
    void FillRoundedRect(const ScreenRect& rect, float, Color color) override {
        Record("panel " + Where(rect) + " alpha " +
               std::to_string(static_cast<int>(color.A * 100.0f + 0.5f)));
    }
    void FillTriangles(std::span<const ScreenVertex>, Color) override { Record("triangles"); }
    // Colour and the last argument are not recorded, so a change in those alone would count as a
    // drawn frame and yet leave the same line.
    void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color, float) override {
        Record("sprite " + sprite.Name() + " " + Where(rect));
    }
    // Only the first line of a layout is kept; a layout without lines is recorded as "text " with
    // nothing after it.
    void DrawText(const TextLayout& layout, const ScreenRect&, float, Color, HorizontalAlignment,
                  VerticalAlignment) override {
        Record("text " + (layout.Lines.empty() ? std::string() : layout.Lines.front().Text));
    }
    // Clips are ignored, so an item outside its clip is still listed if the display submits it.
    void PushClip(const ScreenRect&) override {}
    void PopClip() override {}
    Result<void> SaveScreenshot(const std::filesystem::path&) override { return Failure{"not a picture"}; }

    // Compares the complete line, unlike IndexOf, which needs just the beginning and so can ignore
    // a position or alpha.
    bool Drew(const std::string& line) const {
        return std::find(Frame.begin(), Frame.end(), line) != Frame.end();
    }
    // Gives the place in drawing order of the first line with this prefix, or -1 if there is none.
    // A higher index was drawn later and lies on top.
    int IndexOf(const std::string& prefix) const {
        for (std::size_t i = 0; i < Frame.size(); ++i) {
            if (Frame[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    void Record(std::string line) {
        CountDrawCall();
        Frame.push_back(std::move(line));
    }
    // Coordinates are cut to whole pixels, not rounded: 339.9 is written as 339.
    static std::string Where(const ScreenRect& rect) {
        return std::to_string(static_cast<int>(rect.X)) + "," + std::to_string(static_cast<int>(rect.Y)) +
               " " + std::to_string(static_cast<int>(rect.Width)) + "x" +
               std::to_string(static_cast<int>(rect.Height));
    }
};

// The tests look at the name and never at the pixels, so the surface is left as SDL creates it.
// Two calls with different names give sprites the recorder can tell apart.
std::shared_ptr<Sprite> SquareSprite(std::string name) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    return Sprite::FromSurface(std::move(name), std::move(pixels));
}

// Sets up one canvas with two stacked panels, a text and an icon, and lets it fall quiet. The
// tests change one thing at a time and use the number of drawn frames to see whether the display
// noticed.
class RedrawFixture : public testing::Test {
protected:
    RedrawFixture() {
        auto renderer = std::make_unique<RecordingRenderer>();
        // The plain pointer must be taken before the renderer is moved into the display, which
        // owns it from then on.
        screen = renderer.get();
        display = &DisplaySystem::Install(harness.GetWorld(), std::move(renderer), false);
        SceneObject& canvas = UiBuilder::Canvas(harness.GetWorld(), "Canvas");
        back = &UiBuilder::Panel(canvas, "Back", RectPlacement::At({0.5f, 0.5f}, {400, 400}), Color::White(),
                                 8.0f);
        // Shares its centre with Back and is created later, so it is drawn on top, at 440,860 with
        // a size of 200 by 200.
        front = &UiBuilder::Panel(canvas, "Front", RectPlacement::At({0.5f, 0.5f}, {200, 200}),
                                  Color::White(), 8.0f);
        label = &UiBuilder::Label(canvas, "Label", RectPlacement::At({0.5f, 0.9f}, {600, 80}), "Ready", 40.0f,
                                  Color::White());
        SceneObject& icon = UiBuilder::Rectangle(canvas, "Icon", RectPlacement::At({0.2f, 0.2f}, {100, 100}));
        image = &icon.AddComponent<Image>();
        image->SetSprite(SquareSprite("Bone"));
        // Sits on Front with its alpha untouched, ready for the case that changes the plain field.
        group = &front->GetSceneObject().AddComponent<AlphaGroup>();
        // The set-up itself calls for drawing. These frames use that up, so each test starts from
        // a quiet scene.
        harness.Step(3);
    }

    // Steps frames and says how many of them were drawn.
    int DrawnIn(int frames) {
        // The display's count never starts over here, so the frames drawn by this call are a
        // difference.
        const std::uint64_t before = display->FramesDrawn();
        harness.Step(frames);
        return static_cast<int>(display->FramesDrawn() - before);
    }

    TestHarness harness;
    RecordingRenderer* screen = nullptr;
    DisplaySystem* display = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
    TextLabel* label = nullptr;
    Image* image = nullptr;
    AlphaGroup* group = nullptr;
};

TEST_F(RedrawFixture, NothingIsDrawnOrLaidOutWhileNothingChanges) {
    // Layout passes are counted apart from drawn frames, since a layout could run without a
    // picture following and would still cost time.
    const std::uint64_t passes = display->Ui().LayoutPasses();
    EXPECT_EQ(DrawnIn(120), 0);
    EXPECT_EQ(display->Ui().LayoutPasses(), passes);
    // Setting what is already there is no change either.
    label->SetText("Ready");
    front->SetColor(Color::White());
    front->GetSceneObject().GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(DrawnIn(10), 0);
}

TEST_F(RedrawFixture, AChangeAfterAQuietSpellIsDrawnInTheNextFrameOnly) {
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<bool(const RecordingRenderer&)> Shown;
    };
    // The cases share one scene and run in this order, each building on the one before: activation
    // undoes deactivation, and the alpha case expects Front where the position case put it. Moving
    // or removing a row can break those after it.
    const std::vector<Case> cases = {
        {"text", [&] { label->SetText("Go!"); },
         [](const RecordingRenderer& r) { return r.Drew("text Go!"); }},
        {"sprite", [&] { image->SetSprite(SquareSprite("Ball")); },
         [](const RecordingRenderer& r) {
             // The new sprite must be there and the old one gone, so drawing both would fail.
             return r.IndexOf("sprite Ball ") >= 0 && r.IndexOf("sprite Bone ") < 0;
         }},
        {"deactivation", [&] { label->GetSceneObject().SetActive(false); },
         [](const RecordingRenderer& r) { return r.IndexOf("text ") < 0; }},
        {"activation", [&] { label->GetSceneObject().SetActive(true); },
         [](const RecordingRenderer& r) { return r.IndexOf("text ") >= 0; }},
        {"sibling order", [&] { back->GetSceneObject().SetAsLastSibling(); },
         [](const RecordingRenderer& r) {
             // Back, the panel of 400, has to come after Front, the panel of 200, in the drawing
             // order once it is the last sibling.
             return r.IndexOf("panel 340,760 400x400") > r.IndexOf("panel 440,860 200x200");
         }},
        {"position",
         [&] {
             // Moves Front 100 units to the right, from 440 to 540; its vertical position and size
             // stay the same.
             front->GetSceneObject().GetRectTransform()->SetAnchoredPosition({100, 0});
         },
         [](const RecordingRenderer& r) { return r.IndexOf("panel 540,860 200x200") >= 0; }},
        {"alpha group field", [&] { group->Alpha = 0.5f; },
         [](const RecordingRenderer& r) { return r.IndexOf("panel 540,860 200x200 alpha 50") >= 0; }},
        {"enabled", [&] { image->SetEnabled(false); },
         [](const RecordingRenderer& r) { return r.IndexOf("sprite ") < 0; }},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.Name);
        // Thirty quiet frames first: a change left over from the case before would otherwise be
        // taken for the effect of this one.
        ASSERT_EQ(DrawnIn(30), 0);
        change.Change();
        // Exactly one frame is stepped, so a change that shows up a frame late fails here.
        ASSERT_EQ(DrawnIn(1), 1);
        EXPECT_TRUE(change.Shown(*screen)) << testing::PrintToString(screen->Frame);
        EXPECT_EQ(DrawnIn(30), 0) << "drawn again without a change";
    }
}

TEST_F(RedrawFixture, EveryStepOfATweenIsDrawnAndTheQuietAfterItIsNot) {
    // The scene must be quiet before the tween starts, or the count of 30 could include a frame
    // that was not the tween's.
    ASSERT_EQ(DrawnIn(10), 0);
    Tweening::Scale(front->GetSceneObject().GetTransform(), 2.0f, 0.5f);
    // Frames of 1/60 s: the half second runs over 30 frames, each of them drawn.
    EXPECT_EQ(DrawnIn(30), 30);
    harness.Step(2);  // the tween's last value lands
    EXPECT_TRUE(screen->Drew("panel 340,760 400x400 alpha 100")) << testing::PrintToString(screen->Frame);
    EXPECT_EQ(DrawnIn(60), 0);
}

TEST_F(RedrawFixture, WorldItemsWithPlainFieldsAndNewObjectsAreDrawnWhenTheyChange) {
    SceneObject& thing = harness.GetWorld().CreateObject("Thing");
    // Creating the object and adding the quad are two changes, but they fall before the same frame
    // and cost a single drawing.
    auto& quad = thing.AddComponent<WorldQuad>();
    EXPECT_EQ(DrawnIn(1), 1);  // a new object
    EXPECT_EQ(DrawnIn(10), 0);
    // No call tells the world of this assignment, so the new value has to be noticed by the frame
    // itself.
    quad.Fill = Color::FromHex(0xff0000);  // a plain field, without a setter
    EXPECT_EQ(DrawnIn(1), 1);
    EXPECT_EQ(DrawnIn(10), 0);
    harness.GetWorld().Destroy(thing);
    EXPECT_EQ(DrawnIn(2), 1);  // destroyed at the end of the first frame, drawn without it in the second
}

// A world object turning (a fan, a dog's limb) is redrawn without laying the UI out again; a UI element
// moving, or a world object that carries UI below it, is laid out again.
TEST_F(RedrawFixture, AWorldObjectMovedIsRedrawnAndLaysOutOnlyTheUiAtOrBelowIt) {
    SceneObject& fan = harness.GetWorld().CreateObject("Fan");
    fan.AddComponent<WorldQuad>();
    SceneObject& blade = harness.GetWorld().CreateObject("Blade");
    // The blade hangs below the fan, and neither has any UI at first. The board carries a canvas
    // from the start, so the two trees differ in just what the layout depends on.
    blade.SetParent(&fan, false);
    SceneObject& board = harness.GetWorld().CreateObject("Board");
    SceneObject& boardCanvas = UiBuilder::Canvas(harness.GetWorld(), "BoardCanvas");
    boardCanvas.SetParent(&board, false);
    // The new objects cause drawing and layout of their own, which must be over before passes are
    // counted.
    harness.Step(2);
    const auto laidOut = [&] { return display->Ui().LayoutPasses(); };

    std::uint64_t passes = laidOut();
    // Child and parent both move before one frame: a single drawing shows both, and the count of
    // layout passes must stay still.
    blade.GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
    fan.GetTransform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(DrawnIn(1), 1);
    EXPECT_EQ(laidOut(), passes) << "no UI element is at or below the fan";

    passes = laidOut();
    board.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(DrawnIn(1), 1);
    // The expected difference is exactly one, which rules out a skipped layout as well as a second
    // pass in the same frame.
    EXPECT_EQ(laidOut(), passes + 1) << "the board carries a canvas";

    passes = laidOut();
    front->GetSceneObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_EQ(DrawnIn(1), 1);
    EXPECT_EQ(laidOut(), passes + 1) << "a UI element";

    // Once a UI element is put below the fan, the fan's moves lay it out.
    UiBuilder::Canvas(harness.GetWorld(), "FanCanvas").SetParent(&blade, false);
    // Attaching the canvas needs a layout itself. It is let through here, so that the pass counted
    // next belongs to the fan's move.
    harness.Step(2);
    passes = laidOut();
    // The canvas is two levels down, below the blade, while the fan is what moves. The fan must
    // therefore know of UI anywhere beneath it, not just among its direct children.
    fan.GetTransform().SetLocalPosition({4, 5, 6});
    EXPECT_EQ(DrawnIn(1), 1);
    EXPECT_EQ(laidOut(), passes + 1);
}

// A change inside one tree lays out that tree's canvases only; whatever changes, every element ends
// where a full layout would put it.
TEST_F(RedrawFixture, ALayoutChangeInOneTreeLeavesEveryCanvasWhereAFullLayoutPutsIt) {
    // Together with the fixture's canvas, this and the board below make three separate trees, so a
    // change in one can be checked against elements in the others.
    SceneObject& other = UiBuilder::Canvas(harness.GetWorld(), "Other");
    Image& badge =
        UiBuilder::Panel(other, "Badge", RectPlacement::At({0.5f, 0.5f}, {100, 100}), Color::White(), 4);
    SceneObject& board = harness.GetWorld().CreateObject("Board");
    SceneObject& boardCanvas = UiBuilder::Canvas(harness.GetWorld(), "BoardCanvas");
    boardCanvas.SetParent(&board, false);
    Image& sign =
        UiBuilder::Panel(boardCanvas, "Sign", RectPlacement::At({0.5f, 0.5f}, {50, 50}), Color::White(), 4);
    harness.Step(2);
    UiSystem& ui = display->Ui();
    // Finds the element by the identity of its scene object and returns a copy of its pixel
    // rectangle, which stays usable after later layouts. An object without an element gives an
    // empty rectangle.
    const auto rectOf = [&](const Component& component) {
        for (const UiElement& element : ui.Elements()) {
            if (element.Object.Get() == &component.GetSceneObject())
                return element.PixelRect;
        }
        return Rect{};
    };
    // A hundredth of a pixel is allowed on each value, because two routes to the same place may
    // differ by float rounding.
    const auto same = [](const Rect& a, const Rect& b) {
        return std::fabs(a.X - b.X) < 0.01f && std::fabs(a.Y - b.Y) < 0.01f &&
               std::fabs(a.Width - b.Width) < 0.01f && std::fabs(a.Height - b.Height) < 0.01f;
    };
    // Taken before any step, these rectangles serve at the end to show that the changes had an
    // effect; two layouts that both ignored them would otherwise agree.
    const Rect badgeBefore = rectOf(badge);
    const Rect signBefore = rectOf(sign);
    const Rect frontBefore = rectOf(*front);
    // Each step changes one tree; the rectangles are then compared with a full layout's.
    const std::vector<std::function<void()>> steps = {
        [&] {
            front->GetSceneObject().GetRectTransform()->SetAnchoredPosition({40, 30});
        },
        [&] {
            badge.GetSceneObject().GetRectTransform()->SetSizeDelta({160, 120});
        },
        [&] {
            board.GetTransform().SetLocalScale({2, 2, 1});
        },
        [&] {
            // Two trees change before the same frame here, the board's and the main canvas's, so
            // both have to be laid out again.
            sign.GetSceneObject().GetRectTransform()->SetAnchoredPosition({-20, 0});
            back->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, -50});
        },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i]();
        // This frame does the partial layout. Its rectangles must be copied before the full layout
        // replaces them.
        harness.Step(1);
        const Rect frontRect = rectOf(*front), backRect = rectOf(*back), badgeRect = rectOf(badge),
                   signRect = rectOf(sign);
        harness.GetWorld().MarkChanged(WorldChange::Layout);  // a change tied to no tree: all of them
        harness.Step(1);
        EXPECT_TRUE(same(rectOf(*front), frontRect));
        EXPECT_TRUE(same(rectOf(*back), backRect));
        EXPECT_TRUE(same(rectOf(badge), badgeRect));
        EXPECT_TRUE(same(rectOf(sign), signRect));
    }
    // And the changes did reach their elements.
    EXPECT_NEAR(rectOf(badge).Width / badgeBefore.Width, 1.6f, 0.01f);
    // The sign's own size is never touched: its width doubles through the scale of the board above
    // its canvas. The badge grew from 100 to 160 by its size delta, hence the 1.6.
    EXPECT_NEAR(rectOf(sign).Width / signBefore.Width, 2.0f, 0.01f);
    EXPECT_FALSE(same(rectOf(*front), frontBefore));
    // Putting Front back must restore its first rectangle exactly, which shows that positions are
    // worked out anew and do not add up over the passes.
    front->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 0});
    harness.Step(1);
    EXPECT_TRUE(same(rectOf(*front), frontBefore));
}

TEST_F(RedrawFixture, ARedrawAskedForIsDrawnOnce) {
    ASSERT_EQ(DrawnIn(5), 0);
    display->RequestRedraw();
    // Five frames run but one is drawn: the frame that answers the request also uses it up.
    EXPECT_EQ(DrawnIn(5), 1);
    // Drawing on demand (a harness screenshot) works in a quiet frame too.
    display->RenderFrame();
    EXPECT_TRUE(screen->Drew("text Ready"));
}

TEST_F(RedrawFixture, ABarIsRedrawnOnlyWhenItsFillGrowsByAWholePixel) {
    SceneObject& canvas = *harness.GetWorld().FindObject("/Canvas");
    Slider& bar = UiBuilder::HorizontalSlider(canvas, "Progress", RectPlacement::At({0.5f, 0.5f}, {800, 40}),
                                              Color::White(), Color::White(), false);
    bar.SetInteractable(false);
    harness.Step(30);
    // The fill's parent is the track, and its laid-out width is the distance the fill can cover.
    const float track = bar.FillRect()->GetSceneObject().Parent()->GetRectTransform()->GetRect().Width;
    // The width is divided by below, and a track not yet laid out would make the steps
    // meaningless.
    ASSERT_GT(track, 100.0f);
    // The change in value that moves the fill by one pixel. For a track of 800 pixels it would be
    // 1/800, or 0.00125.
    const float pixel = 1.0f / track;
    // A countdown sets the bar every frame, by a tenth of a pixel.
    int drawn = 0;
    // Thirty frames of a tenth of a pixel make three pixels. Each value is computed from the full
    // bar and not from the last value, so rounding does not build up.
    for (int frame = 1; frame <= 30; ++frame) {
        bar.SetValueWithoutNotify(1.0f - pixel * 0.1f * static_cast<float>(frame));
        drawn += DrawnIn(1);
    }
    EXPECT_GE(drawn, 3) << "one frame per whole pixel";
    EXPECT_LE(drawn, 4) << "one frame per whole pixel (and one for rounding)";
    // The value follows each small step even in frames that draw nothing; just the visible fill
    // waits for a whole pixel.
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f - pixel * 3.0f) << "the value itself stays exact";
    // A large jump must be drawn in the next frame, and the fill then has to match the value and
    // not an earlier width.
    bar.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(DrawnIn(1), 1);
    EXPECT_NEAR(bar.FillRect()->GetRect().Width, track * 0.25f, 0.01f);
}

TEST_F(RedrawFixture, ScrollContentAtRestOrMovingByLessThanHalfAPixelIsNotRedrawn) {
    SceneObject& canvas = *harness.GetWorld().FindObject("/Canvas");
    ScrollView& list = UiBuilder::VerticalScrollView(
        canvas, "List", RectPlacement::At({0.5f, 0.5f}, {600, 800}), Color::White(), 0.0f, {});
    RectTransform& content = *UiBuilder::ContentOf(list).GetRectTransform();
    // Twice the height of the list, which leaves 800 units to scroll.
    content.SetSizeDelta({0, 1600});
    harness.Step(3);
    ASSERT_EQ(DrawnIn(30), 0);
    // Float noise from outside (a layout pass) is taken in without a frame of its own.
    const Vector2 rest = content.AnchoredPosition();
    content.SetAnchoredPosition({rest.X, rest.Y - 0.0001f});
    // The count of this frame is not checked; what must hold is that the thirty frames after it
    // stay quiet.
    DrawnIn(1);
    EXPECT_EQ(DrawnIn(30), 0);
    // A fling's glide ends in steps of less than half a pixel: those are not drawn, and the content
    // still comes to rest where the glide ends.
    InputState& input = display->Input();
    // The list spans 560 to 1360 on the screen, so the touch at 800 lands inside it.
    input.InjectTouch(1, {540, 800}, TouchPhase::Began);
    harness.Step();
    for (int step = 1; step <= 6; ++step) {
        // One move of 12 pixels per frame, six times, brings the finger to 872 and gives the
        // content a speed to glide with after the release.
        input.InjectTouch(1, {540, 800.0f + 12.0f * static_cast<float>(step)}, TouchPhase::Moved);
        harness.Step();
    }
    // Released at the point of the last move, so the release adds no distance of its own.
    input.InjectTouch(1, {540, 872}, TouchPhase::Ended);
    harness.Step();
    // Measured after the release, so the distance below is the glide alone, without the drag.
    const float flungFrom = content.AnchoredPosition().Y;
    int frames = 0;
    int drawn = 0;
    int quiet = 0;
    // The glide counts as over after thirty undrawn frames in a row. The limit of 600 frames ends
    // the loop if the content never comes to rest.
    while (quiet < 30 && frames < 600) {
        const int now = DrawnIn(1);
        drawn += now;
        // A single drawn frame starts the quiet count over, so a pause between two late steps does
        // not end the loop early.
        quiet = now == 0 ? quiet + 1 : 0;
        ++frames;
    }
    const float glide = std::fabs(content.AnchoredPosition().Y - flungFrom);
    EXPECT_GT(glide, 5.0f) << "the content glided on";
    // A frame for each half pixel means two per pixel, with two spare for the ends: a glide of 10
    // pixels must take fewer than 22 drawn frames.
    EXPECT_LT(static_cast<float>(drawn), glide * 2.0f + 2.0f) << "at most a frame per half pixel";
    EXPECT_EQ(DrawnIn(60), 0);
}

}  // namespace
}  // namespace Engine
