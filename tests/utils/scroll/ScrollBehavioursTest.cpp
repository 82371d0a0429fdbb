/*
 * Tests the behaviours that move or watch a scroll view's content: the endless roulette wheel,
 * snapping to cells and the report of panel changes, besides an invisible touch area. Tests place
 * the content by hand, send drag events or start a spin, call the step methods with chosen frame
 * times, and compare the content's X with the reported indices. The reports collect in a vector
 * through a connected callback, so both their order and their number are checked.
 */
#include "utils/scroll/PanelChangeEventDispatcher.h"
#include "utils/scroll/RouletteInfiniteScrollBehaviour.h"
#include "utils/scroll/SimpleGraphic.h"
#include "utils/scroll/SnapToScroll.h"

#include "support/UiTestFixture.h"

#include "engine/base/SharedRandom.h"
#include "engine/core/PointerEventData.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavlin::Utils {
namespace {

// A horizontal scroll view whose content the behaviours move; frames are stepped by hand so that
// each test chooses its frame times.
class ScrollFixture : public Engine::UiTestFixture {
protected:
    ScrollFixture() {
        Engine::SceneObject& view = Engine::UiBuilder::Rectangle(
            canvas, "Strip", Engine::RectPlacement::At({0.5f, 0.5f}, {350, 200}));
        scroll = &view.AddComponent<Engine::ScrollView>();
        scroll->Horizontal = true;
        scroll->Vertical = false;
        // Without inertia and limits the view adds no motion of its own, so the content stays
        // where a test or a behaviour puts it, even at -99999.
        scroll->Inertia = false;
        scroll->MovementType = Engine::ScrollMovement::Unrestricted;
        Engine::SceneObject& content = Engine::UiBuilder::Rectangle(
            view, "Content", Engine::RectPlacement::At({0, 0.5f}, {350 * 9, 200}));
        scroll->Content = content.GetRectTransform();
    }
    // Content moved to the left has a negative X, so later items stand at lower values.
    float X() const { return scroll->Content->AnchoredPosition().X; }
    void SetX(float x) { scroll->Content->SetAnchoredPosition({x, 0}); }

    Engine::ScrollView* scroll = nullptr;
};

class Roulette : public ScrollFixture {
protected:
    Roulette() {
        wheel = &scroll->GetSceneObject().AddComponent<RouletteInfiniteScrollBehaviour>();
        wheel->SetEnabled(false);  // stepped by the tests
        wheel->UnitWidth = 100;
        // Three copies of ten items, 1000 units each. The middle copy covers X from -1000 to
        // -2000, with a copy on either side to hide the jumps.
        wheel->UnitCount = 30;  // a block of 10
        reporting = wheel->OnSnapPositionChanged().Connect([this](int index) { reports.push_back(index); });
    }
    // Steps until the wheel settles (a report arrives) or the time runs out.
    void StepUntilReport(float frame = 1.0f / 60.0f, int maxFrames = 6000) {
        // Counting from the entry keeps earlier reports from ending the wait. At the default frame
        // the limit is 100 seconds, after which the caller's checks see that nothing was reported.
        const std::size_t before = reports.size();
        for (int i = 0; i < maxFrames && reports.size() == before; ++i)
            wheel->Step(frame);
    }

    RouletteInfiniteScrollBehaviour* wheel = nullptr;
    std::vector<int> reports;
    Engine::Connection reporting;
};

TEST_F(Roulette, ALongFrameMovesAsIfItLastedATenthOfASecond) {
    SetX(-1500);
    wheel->StartInfiniteScrolling();
    for (int i = 0; i < 120; ++i)
        wheel->Step(1.0f / 60.0f);
    const float speed = wheel->Speed();
    const float x = X();
    wheel->Step(0.5f);
    // The long frame counts as 0.1 seconds, not 0.5. From a speed of 98 this gives 98 + 2 × 2 ×
    // 0.1 = 98.4, and a move of 9.84 units instead of some 49.
    const float expectedSpeed = speed + (100.0f - speed) * 2.0f * 0.1f;
    EXPECT_NEAR(wheel->Speed(), expectedSpeed, 1e-3f);
    float expectedX = x - expectedSpeed * 0.1f;
    if (expectedX >= -1000)
        expectedX -= 1000;
    EXPECT_NEAR(X(), expectedX, 1e-2f);
}

TEST_F(Roulette, SpinningForLongStaysInTheMiddleCopy) {
    wheel->Offset = 30;
    wheel->InfiniteScrollSpeed = -2500;  // its size counts, not its sign
    // Offset shifts the item positions. Taking it off here and adding it back in the loop keeps
    // the limits at whole blocks.
    SetX(-1500 - 30);
    wheel->StartInfiniteScrolling();
    EXPECT_FALSE(wheel->IsScrollViewActive());
    float last = X();
    for (int i = 0; i < 3000; ++i) {
        wheel->Step(1.0f / 60.0f);
        const float p = X() + wheel->Offset;
        ASSERT_GT(p, -2000.0f);
        ASSERT_LT(p, -1000.0f);
        // Moving left all the time, apart from the silent jumps of one block.
        const float moved = X() - last;
        // A jump adds 1000 to the usual step: at 2500 per second a frame moves 41.7 to the left,
        // so with a jump the change is about +958.3.
        ASSERT_TRUE(moved <= 0.0f || std::fabs(moved - 1000.0f + wheel->Speed() / 60.0f) < 1.0f) << moved;
        last = X();
    }
}

TEST_F(Roulette, AStopLandsOnTheRequestedItemAndCallsBackOnceBeforeTheSnap) {
    for (int target : {0, 3, 7, 9}) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("item " + std::to_string(target) + " seed " + std::to_string(seed));
            Engine::SharedRandom::Seed(seed);
            reports.clear();
            // The run before may have settled on the same item, and a settled item is not reported
            // again unless invalidated.
            wheel->InvalidateCallbackState();
            SetX(-1000 - 100.0f * static_cast<float>(seed));
            wheel->StartInfiniteScrolling();
            for (int i = 0; i < 90; ++i)
                wheel->Step(1.0f / 60.0f);
            int stops = 0;
            // A count that is not expected in any run, so a callback that never came cannot look
            // like one that came before the report.
            std::size_t reportsAtStop = 99;
            wheel->StopInfiniteScrollingAtTargetIndex(target, [&] {
                ++stops;
                reportsAtStop = reports.size();
            });
            StepUntilReport();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0], target);
            EXPECT_EQ(stops, 1);
            EXPECT_EQ(reportsAtStop, 0u);
            EXPECT_EQ(wheel->CurrentState(), RouletteInfiniteScrollBehaviour::State::ScrollToIndex);
            // Adding 10 picks the item's copy in the middle block, so target 3 is index 13.
            EXPECT_NEAR(X(), wheel->GetPositionOfIndex(10 + target), 0.5f);
        }
    }
}

TEST_F(Roulette, ASlowFlingSnapsToTheNearestItemAtOnce) {
    Engine::PointerEventData event;
    SetX(-1240);
    wheel->OnBeginDrag(event);
    SetX(-1245);  // 5 units in one 60th of a second: 300 per second
    wheel->Step(1.0f / 60.0f);
    SetX(-1245.2f);  // then nearly still: 12 units per second
    wheel->Step(1.0f / 60.0f);
    wheel->OnEndDrag(event);
    EXPECT_EQ(wheel->CurrentState(), RouletteInfiniteScrollBehaviour::State::FreeSpin);
    // Releasing only enters the free spin. This step finds the speed of the last drag frame, 12
    // and not 300, and turns to the snap.
    wheel->Step(1.0f / 60.0f);
    EXPECT_EQ(wheel->CurrentState(), RouletteInfiniteScrollBehaviour::State::ScrollToIndex);
    StepUntilReport();
    // At -1245.2 the nearest item is 12, at -1200, which is item 2 of its block.
    EXPECT_EQ(reports, (std::vector<int>{2}));
    // Settled: no more reports, unless invalidated.
    for (int i = 0; i < 30; ++i)
        wheel->Step(1.0f / 60.0f);
    EXPECT_EQ(reports.size(), 1u);
    wheel->InvalidateCallbackState();
    wheel->Step(1.0f / 60.0f);
    EXPECT_EQ(reports, (std::vector<int>{2, 2}));
}

TEST_F(Roulette, TargetsPickTheNearestCopy) {
    SetX(-2650);  // near item 26 (the last copy's 6)
    // Item 6 stands at -600, -1600 and -2600. The last is only 50 units away, so the wheel goes
    // there first.
    wheel->ScrollToTargetIndex(6);
    StepUntilReport();
    EXPECT_EQ(reports, (std::vector<int>{6}));
    // The last copy was moved into the middle one by a silent jump.
    EXPECT_NEAR(X(), -1600.0f, 0.5f);
}

TEST_F(ScrollFixture, SnapToScrollPlacesCellsByDirectionAndReportsTheSettledCell) {
    auto& snap = scroll->GetSceneObject().AddComponent<SnapToScroll>();
    snap.UnitSize = 200;
    snap.Offset = 10;
    snap.UnitCount = 4;
    snap.ScrollDirection = SnapToScroll::Direction::RightToLeft;
    // 3 × 200 - 10 = 590. The other direction turns only the cell part around: -600 - 10 = -610.
    EXPECT_EQ(snap.GetPositionOfIndex(3), 590.0f);
    snap.ScrollDirection = SnapToScroll::Direction::LeftToRight;
    EXPECT_EQ(snap.GetPositionOfIndex(3), -610.0f);
    std::vector<int> reports;
    const Engine::Connection reporting =
        snap.OnSnapPositionChanged().Connect([&](int cell) { reports.push_back(cell); });
    Engine::PointerEventData event;
    snap.OnBeginDrag(event);
    SetX(-430);
    snap.OnEndDrag(event);
    // (430 - 10) / 200 = 2.1, so cell 2 is nearest.
    EXPECT_EQ(snap.TargetIndex(), 2);
    SetX(-9000);
    snap.OnEndDrag(event);
    EXPECT_EQ(snap.TargetIndex(), 3);  // clamped to the cells there are
    for (int i = 0; i < 200; ++i)
        snap.ScrollToTargetIndex(1.0f / 60.0f);
    EXPECT_NEAR(X(), -610.0f, 0.1f);
    // Cell 2 was a target but the content never came to rest there, and resting at 3 is reported
    // once in 200 steps.
    EXPECT_EQ(reports, (std::vector<int>{3}));
}

TEST_F(ScrollFixture, PanelDispatcherReportsEachNewPanelDuringADrag) {
    auto& panels = scroll->GetSceneObject().AddComponent<PanelChangeEventDispatcher>();
    panels.NumberOfPanels = 9;
    std::vector<int> changes;
    panels.Init([&](int panel) { changes.push_back(panel); });
    Engine::PointerEventData event;
    // Panels are 350 wide and the nearest counts. At -100 that is still panel 0, the starting one,
    // so nothing is reported. At -200, or 0.57 panels, it is 1, which -400 and -420 keep. The
    // extremes are held to 8 and 0.
    for (float x : {-100.0f, -200.0f, -400.0f, -420.0f, -99999.0f, 500.0f}) {
        SetX(x);
        panels.OnDrag(event);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 8, 0}));
}

TEST(SimpleGraphicTest, IsAnInvisibleTouchArea) {
    const SimpleGraphic graphic;
    // A clear colour draws nothing, yet the raycast flag keeps the area open to touches.
    EXPECT_EQ(graphic.GetColor(), Engine::Color::Clear());
    EXPECT_TRUE(graphic.RaycastTarget());
}

}  // namespace
}  // namespace Tavlin::Utils
