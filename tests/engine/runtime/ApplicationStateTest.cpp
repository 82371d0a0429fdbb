/*
 * Pushes SDL window and application events from a second thread and checks which Blur, Focus,
 * Pause and Resume hooks a component hears in the next frame. The fixture sets up one active and
 * one inactive recorder on a shared log; the test runs a table of event sequences against them.
 * The cases share one harness, so the focus and pause state one leaves is where the next begins.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/TestHarness.h"
#include "support/SdlEvents.h"
#include "tests/engine/core/RecordingComponent.h"

namespace {

using EngineTest::CallLog;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

using TavlinTest::PlainEvent;
using TavlinTest::WindowEvent;

// The engine is made first and SDL's events start afterwards, as in the game (the window starts them).
class ApplicationState : public ::testing::Test {
protected:
    ApplicationState() {
        harness.GetWorld().CreateObject("Listener").AddComponent<Recorder>(log, "L");
        // Writes to the same log, so a hook that reached this inactive object would add an "Off"
        // entry and fail the comparison.
        harness.GetWorld()
            .CreateObject("Asleep")
            .AddComponent<Recorder>(log, "Off")
            .GetSceneObject()
            .SetActive(false);
        started = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        // Drops whatever the setup itself logged.
        log.clear();
    }
    ~ApplicationState() override {
        // SDL's queue belongs to the whole process, so leftover events are removed before the next
        // test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (started)
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Declared before the harness and so destroyed after it: the recorders inside the harness were
    // given this log.
    CallLog log;
    Engine::TestHarness harness;
    bool started = false;
};

TEST_F(ApplicationState, PlatformEventsReachEnabledComponentsOnceEachOnTheMainThread) {
    ASSERT_TRUE(started) << SDL_GetError();
    struct Case {
        const char* What;
        std::vector<SDL_Event> Events;
        Strings Hooks;
    };
    const Case cases[] = {
        {"focus lost and regained",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"L.Blur", "L.Focus"}},
        {"a focused window gaining focus again", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        {"minimised twice, then restored",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {"L.Pause", "L.Resume"}},
        {"app sent to the background and back",
         {PlainEvent(SDL_APP_WILLENTERBACKGROUND), PlainEvent(SDL_APP_DIDENTERBACKGROUND),
          PlainEvent(SDL_APP_WILLENTERFOREGROUND), PlainEvent(SDL_APP_DIDENTERFOREGROUND)},
         {"L.Pause", "L.Resume"}},
        {"hidden, then shown again",
         {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
         {"L.Pause", "L.Resume"}},
        {"a restore while not paused", {WindowEvent(SDL_WINDOWEVENT_RESTORED)}, {}},
        {"other window events",
         {WindowEvent(SDL_WINDOWEVENT_MOVED), WindowEvent(SDL_WINDOWEVENT_RESIZED)},
         {}},
    };
    for (const Case& test : cases) {
        for (SDL_Event event : test.Events) {
            // SDL may report these from a thread of its own.
            std::thread([&event] { SDL_PushEvent(&event); }).join();
        }
        // SDL calls event watchers inside SDL_PushEvent, on the pushing thread; a hook run
        // directly from one would already be in the log here.
        EXPECT_TRUE(log.empty()) << test.What << ": nothing is delivered before the frame";
        harness.Step();
        // The frame also logs its ordinary Start and Update calls, which are removed so that only
        // the state hooks are compared, in order.
        std::erase_if(
            log, [](const std::string& call) { return call.ends_with("Update") || call.ends_with("Start"); });
        EXPECT_EQ(log, test.Hooks) << test.What;
        log.clear();
    }
    EXPECT_FALSE(harness.GetRuntime().ApplicationState().IsPaused());
    EXPECT_TRUE(harness.GetRuntime().ApplicationState().IsFocused());
}

}  // namespace
