// F3 shows and hides the performance overlay; shown, it fills its figures twice a second and wakes an
// idle game no more often than that.
#include "engine/base/AllocationCounter.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/PerformanceOverlay.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/TextLabel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Installs the overlay in a harness world and reads it as a player would see it, through the
// objects and label texts in the scene.
class PerformanceOverlayTest : public ::testing::Test {
protected:
    // The display is a reference taken from the harness, so the harness must stay declared before
    // it.
    PerformanceOverlayTest() : _display(_harness.Display()) {
        PerformanceOverlay::Install(_harness.GetWorld());
        _harness.Step(3);
    }

    bool PanelActive() {
        const SceneObject* panel = _harness.Find(std::string("/") + PerformanceOverlay::ObjectName + "/" +
                                                 PerformanceOverlay::PanelName);
        return panel != nullptr && panel->ActiveInHierarchy();
    }
    // A missing label gives a marker text instead of a null pointer, so a failed comparison shows
    // what is wrong.
    std::string Row(const char* name) {
        const auto* label =
            _harness.FindComponent<TextLabel>(std::string("/") + PerformanceOverlay::ObjectName + "/" +
                                              PerformanceOverlay::PanelName + "/" + name);
        return label != nullptr ? label->Text() : std::string("(missing)");
    }
    // The key has taken effect when this returns; the tests check the panel straight away without
    // stepping.
    void PressF3() { _harness.Input().PressKey(SDLK_F3); }
    PerformanceOverlay* Overlay() { return PerformanceOverlay::Find(_harness.GetWorld()); }

    TestHarness _harness;
    DisplaySystem& _display;
};

TEST_F(PerformanceOverlayTest, F3ShowsAndHidesTheFilledPanel) {
    EXPECT_EQ(Overlay(), nullptr) << "nothing of it before the first F3";
    EXPECT_FALSE(PanelActive());

    PressF3();
    ASSERT_NE(Overlay(), nullptr);
    // This reference is used across the later presses: hiding the overlay switches its panel off
    // but leaves the object itself in place.
    PerformanceOverlay& overlay = *Overlay();
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(Row("FrameTime"), "Frame: measuring...");

    // Slightly longer than the half second between refreshes, so the figures have been filled once
    // and have replaced the measuring text.
    _harness.AdvanceTime(0.6);
    const PerformanceOverlay::Figures& figures = overlay.Shown();
    EXPECT_GT(figures.FramesRun, 0);
    EXPECT_GT(figures.FramesDrawn, 0);
    EXPECT_GT(figures.AverageMilliseconds, 0.0);
    EXPECT_GE(figures.WorstMilliseconds, figures.AverageMilliseconds);
    EXPECT_GT(figures.DrawCalls, 0.0);  // the panel and its texts at least
    // The allocation figure is present just where the counter is available, so the test holds in
    // builds with and without it.
    EXPECT_EQ(figures.Allocations.has_value(), AllocationCounter::Available());
    EXPECT_TRUE(AllocationCounter::IsCounting() || !AllocationCounter::Available());
    // A search limited to position 0 tests for a prefix. The space matters: the waiting text
    // starts with "Frame:" and would not pass.
    EXPECT_EQ(Row("FrameTime").rfind("Frame ", 0), 0u) << Row("FrameTime");
    EXPECT_NE(Row("FrameTime").find("worst"), std::string::npos);
    EXPECT_NE(Row("DrawCalls").find("/ frame"), std::string::npos) << Row("DrawCalls");
    EXPECT_FALSE(Row("Allocations").empty());
    EXPECT_NE(Row("Frames").find("frames drawn"), std::string::npos) << Row("Frames");

    PressF3();
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(AllocationCounter::IsCounting());
    PressF3();
    EXPECT_TRUE(overlay.IsShown()) << "and again";
    PressF3();
    EXPECT_FALSE(overlay.IsShown());
    // Hidden, it measures nothing more.
    const int framesRun = overlay.Shown().FramesRun;
    // A full second would cover two refreshes if the overlay were still measuring.
    _harness.AdvanceTime(1.0);
    EXPECT_EQ(overlay.Shown().FramesRun, framesRun);
}

TEST_F(PerformanceOverlayTest, AQuietGameIsRedrawnOnlyWhenTheFiguresChange) {
    _harness.AdvanceTime(0.5);
    const std::uint64_t hiddenDrawn = _display.FramesDrawn();
    _harness.AdvanceTime(2.0);
    EXPECT_EQ(_display.FramesDrawn(), hiddenDrawn) << "hidden, the overlay draws nothing";
    // With no wake time set, nothing in the world asks an idle loop to get up again.
    EXPECT_FALSE(_harness.GetWorld().NextWakeTime().has_value());

    PressF3();
    // The opening of the panel and its first filling fall into this stretch, so the next two
    // seconds hold regular refreshes alone.
    _harness.AdvanceTime(0.6);
    const std::uint64_t shownDrawn = _display.FramesDrawn();
    _harness.AdvanceTime(2.0);
    const std::uint64_t redrawn = _display.FramesDrawn() - shownDrawn;
    // Two seconds at two refreshes a second make four; one more or less depends on where the
    // stretch begins.
    EXPECT_GE(redrawn, 3u);
    EXPECT_LE(redrawn, 5u) << "about twice a second";
    // An idle loop is told when to wake for the next refresh.
    const std::optional<double> wake = _harness.GetWorld().NextWakeTime();
    ASSERT_TRUE(wake.has_value());
    // The wake time is compared with unscaled time, the clock that game speed does not alter.
    const double now = _harness.GetWorld().GetTime().UnscaledTime();
    EXPECT_GT(*wake, now);
    EXPECT_LE(*wake, now + PerformanceOverlay::RefreshSeconds + 1e-6);
}

}  // namespace
}  // namespace Engine
