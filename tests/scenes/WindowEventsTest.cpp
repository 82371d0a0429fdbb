/*
 * Feeds hand-built SDL events into the engine and checks what comes out at the other end: the
 * pause and focus hooks a component receives, or the world's quit request. The first test hands
 * its events straight to Engine::ApplicationEvents, while the second pushes them into SDL's own
 * queue and lets a harness step collect them. Each case builds its own harness, so it starts from
 * a new world.
 */
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ApplicationEvents.h"
#include "engine/render/DisplaySystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/TestHarness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace Tavlin {
namespace {

// Writes down the application hooks it is told of.
class ApplicationLog : public Engine::Component {
public:
    std::vector<std::string> Calls;

protected:
    void OnApplicationPause(bool paused) override { Calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Calls.push_back(focused ? "focus" : "blur"); }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL keeps the window event id in a Uint8 field, so the enum needs an explicit narrowing.
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event PlainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(WindowEvents, FocusAndMinimiseReachTheComponentsOncePerChange) {
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        std::vector<std::string> Calls;
    };
    // Events go in from left to right, and the calls must match exactly, in order and number. In
    // the minimise case four events give two calls: MINIMIZED pauses, HIDDEN arrives while already
    // paused and adds nothing, RESTORED resumes, and SHOWN adds nothing again.
    const std::vector<Case> cases = {
        {"focus lost and regained", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {"blur", "focus"}},
        {"already focused", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        {"minimised and restored",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_RESTORED),
          WindowEvent(SDL_WINDOWEVENT_SHOWN)},
         {"pause", "resume"}},
        {"restored from minimised to maximised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
         {"pause", "resume"}},
        {"app to background and back", {PlainEvent(SDL_APP_WILLENTERBACKGROUND), PlainEvent(SDL_APP_DIDENTERFOREGROUND)},
         {"pause", "resume"}},
        {"a restore without a minimise", {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_SHOWN)}, {}},
        {"other events", {WindowEvent(SDL_WINDOWEVENT_MOVED), PlainEvent(SDL_KEYDOWN)}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Engine::TestHarness harness;
        auto& log = harness.GetWorld().CreateObject("Log").AddComponent<ApplicationLog>();
        Engine::ApplicationEvents events(harness.GetWorld());
        for (const SDL_Event& event : test.Events) {
            events.Handle(event);
        }
        EXPECT_EQ(log.Calls, test.Calls);
        EXPECT_FALSE(harness.GetWorld().QuitRequested());
    }
}

TEST(WindowEvents, ClosingTheWindowQuitsThroughTheEventPump) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (const SDL_Event& event : {PlainEvent(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        Engine::TestHarness harness;
        // A display that reads SDL's queue, as the game window's does.
        Engine::DisplaySystem::Install(harness.GetWorld(), std::make_unique<Engine::NullRenderer>(), true);
        // This step before the push sets the baseline: no quit is pending, so the request seen
        // after the next step comes from the pushed event.
        harness.Step();
        EXPECT_FALSE(harness.GetWorld().QuitRequested());
        // SDL_PushEvent takes a pointer to a non-const event, and the elements of the braced list
        // are const.
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        harness.Step();
        EXPECT_TRUE(harness.GetWorld().QuitRequested()) << "event type " << event.type;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace Tavlin
