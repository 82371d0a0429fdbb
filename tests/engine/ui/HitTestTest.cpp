/*
 * Drives simulated fingers at a canvas and counts button clicks to check which element a press
 * lands on. Most cases share one fixture, where a group and its button cover a full-screen button,
 * so a press that the upper button misses shows up as a click on the lower one. Group flags, masks
 * and the button's own state are changed between taps, and the counters tell who was hit. A
 * separate case holds two buttons down with two fingers at the same time.
 */
#include "support/UiTestFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace Engine {
namespace {

// A full-screen "Back" button under a group holding a "Front" button at the same place.
class HitTestFixture : public UiTestFixture {
protected:
    // Siblings made later lie on top, so Back has to be built before the group. Swapping the two
    // would make Back cover Front and turn the expected counts around.
    HitTestFixture() {
        back = &UiBuilder::TextButton(canvas, "Back", RectPlacement::Stretch(), "Back", Color::Black());
        back->OnClick.AddListener([this] { ++backClicks; });
        groupObject = &UiBuilder::Rectangle(canvas, "Group", RectPlacement::Stretch());
        group = &groupObject->AddComponent<AlphaGroup>();
        front = &UiBuilder::TextButton(*groupObject, "Front", RectPlacement::At({0.5f, 0.5f}, {400, 200}),
                                       "Front", Color::White());
        front->OnClick.AddListener([this] { ++frontClicks; });
    }

    Button* back = nullptr;
    Button* front = nullptr;
    SceneObject* groupObject = nullptr;
    AlphaGroup* group = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(HitTestFixture, AlphaGroupsDecideWhatThePointerHits) {
    struct Case {
        const char* Name;
        bool BlocksRaycasts;
        bool Interactable;
        int FrontClicks;
        int BackClicks;
    };
    const Case cases[] = {
        {"front on top", true, true, 1, 0},
        {"group lets pointers through", false, true, 0, 1},
        {"non-interactable group still blocks", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fixture lives through the whole loop, so the counts of the previous case must be
        // cleared.
        frontClicks = backClicks = 0;
        group->BlocksRaycasts = c.BlocksRaycasts;
        group->Interactable = c.Interactable;
        // TapUi reports that the element was found, not that it was clicked: it must return true
        // even in the two cases where Front gets no click.
        ASSERT_TRUE(driver.TapUi("/Canvas/Group/Front"));
        EXPECT_EQ(frontClicks, c.FrontClicks);
        EXPECT_EQ(backClicks, c.BackClicks);
    }
    // Tapping by visible text finds the label and the press reaches the button behind it.
    group->BlocksRaycasts = true;
    group->Interactable = true;
    frontClicks = 0;
    ASSERT_TRUE(driver.TapUi("Front"));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_FALSE(driver.TapUi("No such text"));
}

// Alpha is read from the laid-out element, so each change needs an UpdateLayout before it shows.
// With both groups at 0.5 the label gets 0.5 * 0.5 = 0.25; once the inner group ignores its
// parents, its own 0.5 is all that remains.
TEST_F(HitTestFixture, AlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    group->Alpha = 0.5f;
    auto& inner = front->GetSceneObject().AddComponent<AlphaGroup>();
    inner.Alpha = 0.5f;
    display.Ui().UpdateLayout();
    const SceneObject& label = *front->GetSceneObject().Find("Label");
    EXPECT_FLOAT_EQ(display.Ui().FindElement(label)->Alpha, 0.25f);
    inner.IgnoreParentGroups = true;
    display.Ui().UpdateLayout();
    EXPECT_FLOAT_EQ(display.Ui().FindElement(label)->Alpha, 0.5f);

    // A disabled group no longer counts.
    group->Interactable = false;
    // Lets the outer group count for the button again, so that its Interactable flag can reach it.
    // IsInteractable is asked with no layout pass in between.
    inner.IgnoreParentGroups = false;
    EXPECT_FALSE(front->IsInteractable());
    group->SetEnabled(false);
    EXPECT_TRUE(front->IsInteractable());
}

TEST_F(HitTestFixture, MasksClipHitsToTheirRectangle) {
    // A small masked window whose child button reaches far outside it.
    SceneObject& window = UiBuilder::Rectangle(canvas, "Window", RectPlacement::At({0.5f, 0.5f}, {200, 200}));
    window.AddComponent<Mask>();
    Button& inside = UiBuilder::TextButton(window, "Wide", RectPlacement::At({0.5f, 0.5f}, {1000, 200}),
                                           "Wide", Color::White());
    int insideClicks = 0;
    inside.OnClick.AddListener([&] { ++insideClicks; });
    const Rect windowRect = PixelRectOf(window);

    // The window was added to the canvas after the group, so its button also lies above Front,
    // which shares the same centre.
    driver.Tap(windowRect.Center());
    EXPECT_EQ(insideClicks, 1);
    // Inside the wide button but outside the mask: the press falls through to the button behind.
    driver.Tap({windowRect.X - 200, windowRect.Center().Y});
    // On a canvas 1080 wide the window spans 440 to 640 and its button 40 to 1040. The tap at 240
    // is on the button but outside the window, and it also misses Front, which spans 340 to 740,
    // so Back is left to take it.
    EXPECT_EQ(insideClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(HitTestFixture, ButtonsClickOnlyWhenReleasedOnThemAndInteractable) {
    // PressUi leaves the finger down; the TouchUp of pointer 1 below ends this same press. The
    // corner point {20, 20} is outside Front and over Back.
    ASSERT_TRUE(driver.PressUi("/Canvas/Group/Front"));
    EXPECT_TRUE(front->IsPressed());
    // Released over the back button: neither clicks.
    driver.TouchUp(1, {20, 20});
    EXPECT_FALSE(front->IsPressed());
    EXPECT_EQ(frontClicks + backClicks, 0);

    front->SetInteractable(false);
    EXPECT_EQ(front->TargetGraphic()->StateTint(), front->Colors.Disabled);
    driver.TapUi("Front");
    EXPECT_EQ(frontClicks, 0);

    front->SetInteractable(true);
    // The extra listener adds 10, so a total of 11 instead of 1 would show that removal by id had
    // failed.
    auto id = front->OnClick.AddListener([this] { frontClicks += 10; });
    front->OnClick.RemoveListener(id);
    driver.TapUi("Front");
    EXPECT_EQ(frontClicks, 1);
    front->OnClick.RemoveAllListeners();
    driver.TapUi("Front");
    EXPECT_EQ(frontClicks, 1);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Left counts ones and right counts tens, so the total tells which button clicked: 10 after the
// second finger lifts, 11 after the first.
TEST_F(UiTestFixture, TwoFingersPressTwoButtonsAtOnce) {
    Button& left = UiBuilder::TextButton(canvas, "Left", RectPlacement::At({0.25f, 0.5f}, {300, 200}), "Left",
                                         Color::White());
    Button& right = UiBuilder::TextButton(canvas, "Right", RectPlacement::At({0.75f, 0.5f}, {300, 200}),
                                          "Right", Color::White());
    int clicks = 0;
    left.OnClick.AddListener([&] { ++clicks; });
    right.OnClick.AddListener([&] { clicks += 10; });
    const Vector2 a = *driver.LocateUi("Left");
    const Vector2 b = *driver.LocateUi("Right");

    // Neither finger is down yet, so this call also starts both presses.
    driver.TouchMoveMany({{1, a}, {2, b}});
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    EXPECT_EQ(display.Input().TouchCount(), 2);
    driver.TouchUp(2, b);
    EXPECT_EQ(clicks, 10);
    EXPECT_TRUE(left.IsPressed()) << "the other finger still holds its button";
    driver.TouchUp(1, a);
    EXPECT_EQ(clicks, 11);
}

}  // namespace
}  // namespace Engine
