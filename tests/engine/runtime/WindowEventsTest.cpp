/*
 * Pushes window events into SDL's queue and steps a headless engine to see what its display makes
 * of them. An event goes from the queue through a step to the world's quit flag, to the
 * application hooks of components, or to the renderer's choice of how much to show. Each test
 * steps once before pushing, so what follows can be put down to the event.
 */
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "support/SdlEvents.h"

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

using TavlinTest::PlainEvent;
using TavlinTest::WindowEvent;

// A headless engine whose display reads SDL's event queue, as the game window's does.
class WindowEvents : public testing::Test {
protected:
    // SDL counts these calls per subsystem, so each start is matched by one quit. The harness
    // lives in the test body and is gone before the fixture quits.
    WindowEvents() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~WindowEvents() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so the address of the parameter is enough. A result of
    // 1 means queued, 0 filtered out, and a negative value an error.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

TEST_F(WindowEvents, ClosingTheWindowQuitsTheGameLoop) {
    for (const SDL_Event& event : {PlainEvent(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        SCOPED_TRACE(event.type);
        // Made anew for each event, because a quit request left from the first would make the
        // second pass unearned.
        Engine::TestHarness harness;
        Engine::DisplaySystem::Install(harness.GetWorld(), std::make_unique<Engine::NullRenderer>(), true);
        harness.Step();
        EXPECT_FALSE(harness.GetWorld().QuitRequested());
        Push(event);
        harness.Step();
        EXPECT_TRUE(harness.GetWorld().QuitRequested());
    }
}

TEST_F(WindowEvents, FocusAndMinimiseReachTheComponentsOnceEvenThroughTheEventPump) {
    Engine::TestHarness harness;
    Engine::DisplaySystem::Install(harness.GetWorld(), std::make_unique<Engine::NullRenderer>(), true);
    auto& log = harness.GetWorld().CreateObject("Log").AddComponent<ApplicationLog>();
    harness.Step();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    harness.Step();
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The second step would bring out a late repeat; the whole list is compared, so a doubled hook
    // fails as surely as a missing one.
    harness.Step(2);
    EXPECT_EQ(log.Calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(harness.GetWorld().QuitRequested());
}

// A window drawn in part shows only what changed; once the system may have dropped what it showed (another
// window uncovered it, it was shown again, restored or resized), its next frame shows the whole picture.
TEST_F(WindowEvents, AWindowUncoveredShowsItsWholePictureAgain) {
    for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN,
                                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(static_cast<int>(id));
        Engine::TestHarness harness;
        auto renderer = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{320, 480});
        renderer->SetRetained(true);
        // The display takes ownership below, but moving the pointer leaves the renderer where it
        // is, so this reference holds while the harness lives.
        Engine::OffscreenRenderer& drawn = *renderer;
        Engine::DisplaySystem& display =
            Engine::DisplaySystem::Install(harness.GetWorld(), std::move(renderer), true);
        harness.Step(3);
        // Asking for a frame without changing anything gives the baseline of 0 pixels, against
        // which the full 320 * 480 = 153600 stands out.
        display.RequestRedraw();
        harness.Step();
        ASSERT_EQ(drawn.LastRedrawnPixels(), 0) << "a frame with nothing changed shows nothing new";
        Push(WindowEvent(id));
        harness.Step();
        EXPECT_EQ(drawn.LastRedrawnPixels(), 320 * 480);
    }
}

}  // namespace
}  // namespace Tavlin
