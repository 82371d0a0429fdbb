/*
 * Checks the order of work inside World::StepFrame, the connection rules of Signal, and which
 * World counts as current. Hooks, components and handlers append names to a list, and the tests
 * compare that list with the expected sequence. Several tests change the hooks or handlers while
 * these are being run, since removal and destruction from inside a callback must not disturb the
 * rest.
 */
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

using EngineTest::CallLog;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

// Suspends before logging, so its entry appears when the world resumes it in a later step and
// marks the place of routines in the frame.
Engine::Routine Resuming(CallLog& log) {
    co_await Engine::NextFrame{};
    log.push_back("routine");
}

TEST(FrameLoop, PhasesRunInTheirWrittenOrder) {
    CallLog log;
    Engine::World world;
    // Listed out of order on purpose, so a world that ran hooks in registration order would fail.
    const std::pair<Engine::FramePhase, const char*> phases[] = {
        {Engine::FramePhase::Render, "render"},         {Engine::FramePhase::Input, "input"},
        {Engine::FramePhase::Update, "update hook"},    {Engine::FramePhase::LateUpdate, "late hook"},
        {Engine::FramePhase::Routines, "routine hook"}, {Engine::FramePhase::Animation, "animation"},
        {Engine::FramePhase::DestroyFlush, "flushed"},
    };
    for (const auto& [phase, name] : phases) {
        // The name is copied into the closure as a string, so the hook does not depend on the
        // loop's variables.
        world.AddFrameHook(phase, name, [&log, name = std::string(name)] { log.push_back(name); });
    }
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(log, "A");
    auto& doomed = world.CreateObject("Doomed").AddComponent<Recorder>(log, "Doomed");
    // This first frame gets the Start calls out of the way; after log.clear() the second frame
    // shows just the steady sequence.
    world.StepFrame(0.1);
    recorder.StartRoutine(Resuming(log));
    world.Destroy(doomed.GetSceneObject());
    log.clear();
    world.StepFrame(0.1);
    // Component updates come before the hooks of the same phase, and likewise the routine before
    // the routine hook. The doomed object was queued before the frame, so it gets no Update, just
    // its two destruction hooks ahead of "flushed".
    EXPECT_EQ(log, (Strings{"input", "A.Update", "update hook", "A.LateUpdate", "late hook", "routine",
                            "routine hook", "animation", "Doomed.OnDisable", "Doomed.OnDestroy", "flushed",
                            "render"}));
}

TEST(FrameLoop, HooksRunByOrderAndCanBeRemovedWhileRunning) {
    CallLog log;
    Engine::World world;
    // Captured by reference, because the hook that removes this id is registered before the id is
    // known; it reads the value when it runs.
    Engine::World::FrameHookId second = 0;
    world.AddFrameHook(
        Engine::FramePhase::Update, "late", [&] { log.push_back("order 5"); }, 5);
    world.AddFrameHook(
        Engine::FramePhase::Update, "first",
        [&] {
            log.push_back("order -1");
            world.RemoveFrameHook(second);
        },
        -1);
    second = world.AddFrameHook(Engine::FramePhase::Update, "removed", [&] { log.push_back("removed"); });
    world.StepFrame(0.1);
    // Order -1 runs before 5 although it was registered later, and the hook it removes is skipped
    // in the same phase.
    EXPECT_EQ(log, (Strings{"order -1", "order 5"}));
}

TEST(FrameLoop, ThrowingHookIsReportedAndTheFrameGoesOn) {
    TavlinTest::LogCapture capture;
    CallLog log;
    Engine::World world;
    world.AddFrameHook(Engine::FramePhase::Input, "broken", [] { throw std::runtime_error("input failed"); });
    world.CreateObject("A").AddComponent<Recorder>(log, "A");
    world.StepFrame(0.1);
    world.StepFrame(0.1);
    // Two frames give two reports, so a hook that throws stays registered and runs again in the
    // next frame.
    EXPECT_EQ(capture.OfKind(Engine::LogKind::Exception), (Strings{"input failed", "input failed"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 2);
}

TEST(FrameLoop, SignalHandlersMayDisconnectOthersDuringRaise) {
    Engine::Signal<int> signal;
    Strings calls;
    Engine::Connection later;
    Engine::Connection added;
    const Engine::Connection first = signal.Connect([&](int) {
        calls.push_back("first");
        later.Disconnect();
        // Connects once. Without this check a second raise would assign a new connection over
        // added and so drop the handler that raise is meant to reach.
        if (!added.IsConnected())
            added = signal.Connect([&](int) { calls.push_back("added"); });
    });
    later = signal.Connect([&](int) { calls.push_back("later"); });
    signal.Raise(1);
    // A handler disconnected during a raise is not called any more in it, and one connected during
    // a raise waits for the next.
    EXPECT_EQ(calls, (Strings{"first"}));
    calls.clear();
    signal.Raise(2);
    EXPECT_EQ(calls, (Strings{"first", "added"}));
}

TEST(FrameLoop, SignalDestroyedByItsOwnHandlerEndsTheRaise) {
    auto owner = std::make_unique<Engine::Signal<>>();
    Strings calls;
    const Engine::Connection first = owner->Connect([&] {
        calls.push_back("first");
        // Destroys the signal while its own Raise is still running, so the raise has to end
        // without going on to the second handler.
        owner.reset();
    });
    const Engine::Connection second = owner->Connect([&] { calls.push_back("second"); });
    owner->Raise();
    EXPECT_EQ(calls, (Strings{"first"}));
    EXPECT_EQ(owner, nullptr);
    EXPECT_FALSE(first.IsConnected()) << "a connection outliving its signal is inert";
}

// The connection owns the handler's place: dropping, reassigning or moving it decides whether the
// handler still runs, and a view connects without being able to raise.
TEST(FrameLoop, ConnectionOwnsItsHandler) {
    Engine::Signal<int> signal;
    int calls = 0;
    {
        const Engine::Connection scoped = signal.Connect([&](int) { ++calls; });
        EXPECT_TRUE(scoped.IsConnected());
        signal.Raise(1);
    }
    signal.Raise(2);
    EXPECT_EQ(calls, 1) << "a dropped connection disconnects";
    EXPECT_EQ(signal.HandlerCount(), 0u);

    Engine::Connection kept = signal.Connect([&](int) { ++calls; });
    Engine::Connection moved = std::move(kept);
    EXPECT_FALSE(kept.IsConnected());  // NOLINT(bugprone-use-after-move): moved-from is empty
    signal.Raise(3);
    // The count was 1 after the scoped handler, and the moved connection adds one.
    EXPECT_EQ(calls, 2) << "moving keeps the handler connected";
    moved = signal.Connect([&](int value) { calls += value * 100; });
    signal.Raise(4);
    // The count was 2 and the new handler adds 4 * 100, giving 402; had the old handler stayed
    // connected, the sum would be 403.
    EXPECT_EQ(calls, 402) << "assigning drops the handler held before";
    EXPECT_EQ(signal.HandlerCount(), 1u);

    // Two handlers are counted while listener lives: its own and the one held by moved.
    Engine::SignalView<int> view = signal.View();
    {
        const Engine::Connection listener = view.Connect([&](int) { ++calls; });
        EXPECT_EQ(view.HandlerCount(), 2u);
    }
    EXPECT_EQ(view.HandlerCount(), 1u);

    // Declared outside the block so that the connection outlives the signal it belongs to.
    Engine::Connection late;
    {
        Engine::Signal<int> gone;
        view = gone;
        late = view.Connect([&](int) { ++calls; });
        EXPECT_TRUE(late.IsConnected());
    }
    EXPECT_FALSE(late.IsConnected());
    EXPECT_FALSE(view.Connect([](int) {}).IsConnected()) << "a view of a destroyed signal connects nothing";
    late.Disconnect();  // harmless once the signal is gone
}

}  // namespace

namespace {

TEST(FrameLoop, CurrentWorldIsTheNewestAlive) {
    // Remembered instead of assumed null, so the test also holds when another world is alive
    // around it.
    Engine::World* const before = Engine::World::Current();
    {
        Engine::World outer;
        EXPECT_EQ(Engine::World::Current(), &outer);
        {
            Engine::World inner;
            EXPECT_EQ(Engine::World::Current(), &inner);
        }
        EXPECT_EQ(Engine::World::Current(), &outer);
    }
    EXPECT_EQ(Engine::World::Current(), before);
}

}  // namespace
