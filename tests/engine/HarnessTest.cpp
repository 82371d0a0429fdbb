#include <gtest/gtest.h>

#include "engine/base/FrameCounter.h"
#include "engine/base/WallClock.h"
#include "engine/runtime/LifecycleDemo.h"
#include "engine/runtime/TestHarness.h"

namespace {

using Strings = std::vector<std::string>;

TEST(TestHarness, DemoSceneShowsTheLifeCycleOrder) {
    Strings calls;
    Engine::TestHarness harness;
    Engine::RegisterLifecycleDemo(harness.GetWorld(),
                                  [&](const std::string& call) { calls.push_back(call); });
    harness.LoadScene(Engine::LifecycleDemoScene);
    EXPECT_EQ(calls, (Strings{"Demo.Awake", "Demo.OnEnable", "Demo.Start",
                              // Instantiated during Start: awoken inside the call, started in the
                              // same start step, so it updates in this frame too.
                              "Spark.Awake", "Spark.OnEnable", "Spark.Start",
                              // The first Update wakes the sleeper, which starts next frame.
                              "Demo.Update", "Sleeper.Awake", "Sleeper.OnEnable", "Spark.Update"}));
    calls.clear();
    harness.Step();
    // One Update per object is expected over both frames, so the demo reports first updates and
    // stays silent afterwards.
    EXPECT_EQ(calls, (Strings{"Sleeper.Start", "Sleeper.Update"}));
    calls.clear();
    ASSERT_NE(harness.Find("/Demo/Spark"), nullptr);
    harness.AdvanceTime(0.5);
    EXPECT_EQ(calls, (Strings{"Spark.OnDisable", "Spark.OnDestroy"}));
    EXPECT_EQ(harness.Find("/Demo/Spark"), nullptr);
    EXPECT_NE(harness.FindComponent<Engine::Component>("/Demo/Sleeper"), nullptr);
}

TEST(TestHarness, ClocksMoveOnlyWithSteppedFrames) {
    Engine::TestHarness harness;
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), Engine::TestHarness::DefaultStartTime);
    // Three frames of 0.5 s make 1.5 s; the hour-long frame below brings the wall clock to 3601.5
    // s past the start, while game time stays under 2 s.
    harness.Step(3, 0.5);
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), Engine::TestHarness::DefaultStartTime + 1.5);
    EXPECT_EQ(Engine::FrameCounter::Get(), 3);
    // An hour passing in one frame: the wall clock takes it all, game time only a capped frame.
    harness.Step(1, 3600.0);
    EXPECT_DOUBLE_EQ(harness.WallClockNow(), Engine::TestHarness::DefaultStartTime + 3601.5);
    EXPECT_LT(harness.GetWorld().GetTime().GameTime(), 2.0);
    harness.SetWallClock(100.0);
    EXPECT_DOUBLE_EQ(Engine::WallClock::Now(), 100.0);
    EXPECT_THROW(harness.Get("/Nothing"), std::runtime_error);
}

}  // namespace
