/*
 * Drives routines by hand, one StepFrame at a time, and checks when they resume, what ends them
 * and what reaches the log. The coroutines write markers into the fixture's shared list, so a test
 * reads their progress from its contents. A routine runs inside StartRoutine up to its first wait,
 * and later waits are decided by the frames that follow. The last test uses a world of its own to
 * check frame deltas, game time and the frame count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;
constexpr double Frame = 0.1;

class Host : public Engine::Component {};

class Routines : public ::testing::Test {
protected:
    // Declared before the world, so it outlives the world and the routines that hold a reference
    // to it.
    Strings steps;
    Engine::World world;
    Engine::SceneObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

Engine::Routine Counting(Strings& steps) {
    steps.push_back("begin");
    co_await Engine::NextFrame{};
    steps.push_back("frame");
    co_await Engine::WaitSeconds{0.25};
    steps.push_back("waited");
}

TEST_F(Routines, RunToFirstWaitAtOnceThenResumeInLaterFrames) {
    const auto id = host.StartRoutine(Counting(steps));
    EXPECT_EQ(steps, (Strings{"begin"}));
    EXPECT_TRUE(world.Routines().IsRunning(id));
    world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"begin", "frame"}));
    // The wait starts in the first frame and counts from the next one: 0.1 + 0.1 is short of 0.25,
    // and the fourth frame brings it to 0.3.
    world.StepFrame(Frame);
    world.StepFrame(Frame);
    EXPECT_EQ(steps.size(), 2u);  // 0.2 s of the 0.25 s
    world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"begin", "frame", "waited"}));
    EXPECT_FALSE(world.Routines().IsRunning(id));
}

Engine::Routine NoWait(Strings& steps) {
    steps.push_back("done");
    co_return;
}

TEST_F(Routines, RoutineWithoutWaitCompletesInsideStart) {
    // The routine is already over when the call returns, so there is nothing left to stop and the
    // id is 0.
    EXPECT_EQ(host.StartRoutine(NoWait(steps)), 0u);
    EXPECT_EQ(steps, (Strings{"done"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0);
}

Engine::Routine Polling(Strings& steps, Engine::CancellationToken token) {
    while (true) {
        co_await Engine::WaitSeconds{0.5, token};
        steps.push_back("poll");
    }
}

TEST_F(Routines, CancelledTokenEndsTheWaitQuietly) {
    Engine::CancellationSource source;
    Engine::LogSink::SetEchoToStdErr(false);
    TavlinTest::LogCapture capture;
    host.StartRoutine(Polling(steps, source.Token()));
    // Six frames of 0.1 s pass the 0.5 s wait once and stay well short of a second poll near 1.0
    // s.
    for (int i = 0; i < 6; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"poll"}));
    source.Cancel();
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"poll"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0);
    EXPECT_TRUE(capture.Messages().empty());
}

Engine::Routine Checking(Strings& steps, Engine::CancellationToken token) {
    co_await Engine::CheckCancelled{token};
    steps.push_back("not cancelled");
}

TEST_F(Routines, CheckCancelledEndsAtOnceOrGoesOn) {
    Engine::CancellationSource source;
    // This one runs to its end inside StartRoutine; the second start finds the token cancelled and
    // ends before its push.
    host.StartRoutine(Checking(steps, source.Token()));
    source.Cancel();
    host.StartRoutine(Checking(steps, source.Token()));
    EXPECT_EQ(steps, (Strings{"not cancelled"}));
}

TEST_F(Routines, RoutineEndsWithItsOwner) {
    host.StartRoutine(Polling(steps, {}));
    world.StepFrame(Frame);
    object.SetActive(false);
    object.SetActive(true);
    // One second would be enough for a 0.5 s wait, so an empty list proves the routine did not
    // come back with its object.
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_TRUE(steps.empty());  // deactivation stopped it for good

    host.StartRoutine(Polling(steps, {}));
    world.Destroy(object);
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(world.Routines().RunningCount(), 0);
}

Engine::Routine Throwing() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(Routines, ExceptionIsReportedAndEndsOnlyThatRoutine) {
    TavlinTest::LogCapture capture;
    host.StartRoutine(Throwing());
    host.StartRoutine(Polling(steps, {}));
    for (int i = 0; i < 6; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Exception), (Strings{"routine failed"}));
    EXPECT_EQ(steps, (Strings{"poll"}));
}

Engine::Routine Until(Strings& steps, const bool& flag) {
    // The condition reads the caller's variable by reference, so that variable must live as long
    // as the wait.
    co_await Engine::WaitUntil{[&flag] { return flag; }};
    steps.push_back("flag");
}

TEST_F(Routines, WaitUntilChecksEveryFrameAndStopWorks) {
    bool flag = false;
    host.StartRoutine(Until(steps, flag));
    world.StepFrame(Frame);
    flag = true;
    world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"flag"}));

    const auto id = host.StartRoutine(Polling(steps, {}));
    world.Routines().Stop(id);
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(steps, (Strings{"flag"}));
}

TEST(Time, FramesAdvanceClocksAndFeedTheFrameCounter) {
    Engine::World world;
    auto& time = world.GetTime();
    world.StepFrame(0.25);
    EXPECT_EQ(time.FrameCount(), 1);
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.25);
    time.SetTimeScale(2.0f);
    world.StepFrame(0.1);
    // The scale applies to the game delta and leaves the unscaled one alone: 0.1 s at scale 2
    // gives 0.2.
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    // A stall is cut to the longest frame the game sees.
    time.SetTimeScale(1.0f);
    world.StepFrame(10.0);
    EXPECT_FLOAT_EQ(time.DeltaTime(), time.MaximumDeltaTime());
    time.SetFrameCount(90);
    world.StepFrame(0.1);
    EXPECT_EQ(time.FrameCount(), 91);
    // A clock going backwards or broken gives an empty frame; game time stays a number.
    const double before = time.GameTime();
    for (const double broken : {-1.0, std::nan("")}) {
        world.StepFrame(broken);
        EXPECT_EQ(time.DeltaTime(), 0.0f);
        // A NaN that got into game time would fail this comparison, as NaN equals nothing.
        EXPECT_DOUBLE_EQ(time.GameTime(), before);
    }
}

}  // namespace
