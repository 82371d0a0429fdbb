#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FocusNavigator.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::RectPlacement;
using Engine::SceneObject;
using Engine::UiBuilder;
using Strings = std::vector<std::string>;

// Points the focus at a control while it is enabled.
class TestHint : public Engine::Component, public Engine::FocusHint {
public:
    Engine::Ref<SceneObject> Target;
    SceneObject* FocusTarget() const override { return Target.Get(); }
};

// A screen of buttons with the navigator installed: a column at the top, a list of rows that scrolls,
// one button under a covering panel and one switched off.
class FocusNavigatorTest : public testing::Test {
protected:
    FocusNavigatorTest() : canvas(UiBuilder::Canvas(harness.GetWorld(), "Canvas")) {
        harness.Display();
        navigator = &Engine::FocusNavigator::Install(harness.GetWorld());
        const auto button = [&](SceneObject& parent, const std::string& name, const RectPlacement& place) {
            Engine::Button& made = UiBuilder::TextButton(parent, name, place, name, Color::Black());
            made.OnClick.AddListener([this, name] { clicks.push_back(name); });
            return &made;
        };
        button(canvas, "Top", RectPlacement::At({0.5f, 0.95f}, {300, 100}));
        button(canvas, "Left", RectPlacement::At({0.2f, 0.85f}, {200, 100}));
        button(canvas, "Right", RectPlacement::At({0.8f, 0.85f}, {200, 100}));
        off = button(canvas, "Off", RectPlacement::At({0.5f, 0.75f}, {200, 100}));
        off->SetInteractable(false);
        button(canvas, "Hidden", RectPlacement::At({0.5f, 0.1f}, {200, 100}));
        UiBuilder::Panel(canvas, "Cover", RectPlacement::At({0.5f, 0.1f}, {400, 200}), Color::White());
        Engine::ScrollView& list = UiBuilder::VerticalScrollView(
            canvas, "List", RectPlacement::At({0.5f, 0.45f}, {600, 450}), Color::White(), 0, {});
        for (int row = 1; row <= 8; ++row) {
            Engine::Button* made = button(UiBuilder::ContentOf(list), "Row " + std::to_string(row),
                                          RectPlacement::At({0.5f, 0.5f}, {600, 200}));
            made->GetSceneObject().AddComponent<Engine::LayoutElement>().PreferredHeight = 200;
        }
        harness.Step(2);
    }
    std::string Focused() {
        const SceneObject* focused = navigator->Focused();
        return focused != nullptr ? focused->Name() : "(none)";
    }
    Strings TargetNames() {
        Strings names;
        for (const auto& target : navigator->Targets())
            names.push_back(target.Object->Name());
        return names;
    }
    void Key(const char* name, bool shift = false) { harness.Input().PressKeyNamed(name, shift); }

    Engine::TestHarness harness;
    SceneObject& canvas;
    Engine::FocusNavigator* navigator = nullptr;
    Engine::Button* off = nullptr;
    Strings clicks;
};

TEST_F(FocusNavigatorTest, TargetsAreTheControlsATapReachesInReadingOrder) {
    // Neither the switched-off button nor the covered one, nor the rows scrolled out of the list.
    EXPECT_EQ(TargetNames(), (Strings{"Top", "Left", "Right", "Row 1", "Row 2", "Row 3"}));
    EXPECT_FALSE(navigator->RingShown());
    EXPECT_EQ(harness.Find("/FocusRing"), nullptr) << "nothing is built before a key asks for it";
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestControlThatWayAndEnterPressesOnRelease) {
    Key("Tab");
    EXPECT_TRUE(navigator->RingShown());
    EXPECT_EQ(Focused(), "Top");
    Key("Down");
    EXPECT_EQ(Focused(), "Left") << "the nearer of the two below, left first when equal";
    Key("Right");
    EXPECT_EQ(Focused(), "Right");
    Key("Up");
    EXPECT_EQ(Focused(), "Top");
    Key("Return");
    harness.Step(2);
    EXPECT_EQ(clicks, Strings{"Top"});
    // The ring is drawn over the focused control.
    SceneObject* ring = harness.Find("/FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
}

// A key or a button press returns once the control it pressed has heard it, as a tap does, so that
// what is read right after it is the screen the press led to.
TEST_F(FocusNavigatorTest, AKeyReturnsOnceItsPressHasReachedTheControl) {
    Key("Tab");
    ASSERT_EQ(Focused(), "Top");
    Key("Return");
    EXPECT_EQ(clicks, Strings{"Top"}) << "Enter";
    Key("space");
    EXPECT_EQ(clicks, (Strings{"Top", "Top"})) << "Space";
    ASSERT_TRUE(harness.Input().PressButtonNamed("a"));
    EXPECT_EQ(clicks, (Strings{"Top", "Top", "Top"})) << "a gamepad's A";
    EXPECT_FALSE(navigator->PressInFlight());
    Key("Down");
    EXPECT_EQ(Focused(), "Left") << "a key that presses nothing still moves at once";
}

TEST_F(FocusNavigatorTest, MovingDownAListScrollsItsHiddenRowsIntoReach) {
    Key("Tab");
    Strings walked;
    for (int i = 0; i < 40 && Focused() != "Row 8"; ++i) {
        Key("Down");
        if (walked.empty() || walked.back() != Focused())
            walked.push_back(Focused());
    }
    EXPECT_EQ(walked,
              (Strings{"Left", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5", "Row 6", "Row 7", "Row 8"}));
    Key("Return");
    harness.Step(2);
    EXPECT_EQ(clicks, Strings{"Row 8"});
}

// A list whose rows only show (no control in them) takes the focus itself, so that a player without a
// mouse can scroll it: Up and Down scroll it while the ring is on it and leave it at its ends; Page Up
// and Page Down scroll it by most of its height; Enter on it presses nothing.
TEST_F(FocusNavigatorTest, AListOfRowsWithoutControlsIsFocusedAndScrolledByTheKeys) {
    harness.Get("/Canvas/List").SetActive(false);
    Engine::ScrollView& plain = UiBuilder::VerticalScrollView(
        canvas, "Plain", RectPlacement::At({0.5f, 0.45f}, {600, 450}), Color::White(), 0, {});
    for (int row = 1; row <= 8; ++row) {
        SceneObject& made = UiBuilder::Rectangle(UiBuilder::ContentOf(plain), "Line " + std::to_string(row),
                                                 RectPlacement::At({0.5f, 0.5f}, {600, 200}));
        UiBuilder::Label(made, "Text", RectPlacement::Stretch(), "Line " + std::to_string(row), 40,
                         Color::Black());
        made.AddComponent<Engine::LayoutElement>().PreferredHeight = 200;
    }
    harness.Step(2);
    EXPECT_EQ(TargetNames(), (Strings{"Top", "Left", "Right", "Plain"}));

    const auto position = [&] { return plain.ContentPosition().Y; };
    Key("Tab");
    while (Focused() != "Plain")
        Key("Tab");
    const float top = position();
    Key("Down");
    EXPECT_EQ(Focused(), "Plain");
    EXPECT_GT(position(), top) << "Down scrolls the rows up";
    Key("Up");
    EXPECT_FLOAT_EQ(position(), top);
    EXPECT_EQ(Focused(), "Plain");

    Key("PageDown");
    const float page = position() - top;
    EXPECT_GT(page, 300.0f) << "most of the 450-unit list";
    EXPECT_LT(page, 450.0f);
    Key("PageUp");
    EXPECT_FLOAT_EQ(position(), top);

    // Down to the end (1600 units of rows in 450), then on to the next control.
    float last = position();
    int presses = 0;
    for (; presses < 40 && Focused() == "Plain"; ++presses) {
        last = position();
        Key("Down");
    }
    EXPECT_EQ(Focused(), "Top") << "past the list's end the walk goes on";
    EXPECT_NEAR(last - top, 1600.0f - 450.0f, 1.0f) << "the last rows were shown first";
    EXPECT_GT(presses, 5);

    Key("Tab", true);
    while (Focused() != "Plain")
        Key("Tab");
    Key("Return");
    EXPECT_EQ(clicks, Strings{}) << "a list takes no press";
}

TEST_F(FocusNavigatorTest, AHintTakesTheFocusWhenItAppearsAndATapHidesTheRing) {
    Key("Tab");
    SceneObject& hintObject = UiBuilder::Rectangle(canvas, "Hint", RectPlacement::At({0.5f, 0.5f}, {10, 10}));
    hintObject.AddComponent<TestHint>().Target = harness.Get("/Canvas/Right");
    // The ring follows what is on screen a few times a second without keys.
    harness.AdvanceTime(Engine::FocusNavigator::RefreshSeconds * 2);
    EXPECT_EQ(Focused(), "Right");
    Key("Left");
    EXPECT_EQ(Focused(), "Left") << "the player may still move away";
    (void)harness.TapPath("/Canvas/Top");  // the clicks below tell how it went
    EXPECT_FALSE(navigator->RingShown());
    EXPECT_EQ(clicks, Strings{"Top"});
    EXPECT_FALSE(harness.Find("/FocusRing")->ActiveInHierarchy());
}

// A press goes to the control the ring was on when Enter went down. A hint that takes the focus while the
// key is held (a popup the last press opened pointing at its button), or in the very frame the key goes
// down, must not turn that key into a press of a control the player never saw focused.
TEST_F(FocusNavigatorTest, AKeyHeldWhileTheFocusMovesPressesNothing) {
    struct Case {
        const char* name;
        bool hintBeforeTheKey;  // the hint appears in the frame the key goes down
    };
    for (const Case& c : {Case{"the focus moves while the key is held", false},
                          Case{"the focus moves as the key goes down", true}}) {
        SCOPED_TRACE(c.name);
        Key("Tab");
        while (Focused() != "Top")
            Key("Tab");
        clicks.clear();
        Engine::InputState& input = harness.Display().Input();
        SceneObject& hintObject =
            UiBuilder::Rectangle(canvas, "Hint", RectPlacement::At({0.5f, 0.5f}, {10, 10}));
        hintObject.SetActive(false);
        hintObject.AddComponent<TestHint>().Target = harness.Get("/Canvas/Right");
        if (c.hintBeforeTheKey)
            hintObject.SetActive(true);
        input.InjectKey(SDLK_RETURN, true);
        harness.Step(1);
        hintObject.SetActive(true);
        harness.AdvanceTime(Engine::FocusNavigator::RefreshSeconds * 2);
        ASSERT_EQ(Focused(), "Right");
        input.InjectKey(SDLK_RETURN, false);
        harness.Step(3);
        EXPECT_EQ(clicks, Strings{}) << "neither the control the key went down on nor the hinted one";
        Key("Return");
        harness.Step(2);
        EXPECT_EQ(clicks, Strings{"Right"}) << "the next press is the player's, on what they see";
        harness.GetWorld().Destroy(hintObject);
        harness.Step(1);
    }
}

}  // namespace
