/*
 * Sorts SDL events into quit requests, pause changes and focus changes, and passes them to the
 * world. Quit requests go straight through, while pause and focus pass through setters that
 * compare with the stored flag first. Minimising, hiding and going to the background share one
 * pause flag, so the latest of these events decides it.
 */
#include "engine/input/ApplicationEvents.h"

#include "engine/core/World.h"

namespace Engine {

void ApplicationEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _world.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _world.RequestQuit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                // A minimised window may come back restored, maximised or just shown, by platform.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// If a window reports MINIMIZED and then HIDDEN, the first call sends the pause and the second
// returns early. The flag is stored before sending, so a component that asks IsPaused from its
// hook reads the new value.
void ApplicationEvents::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    _world.SendApplicationPause(paused);
}

void ApplicationEvents::SetFocused(bool focused) {
    if (_focused == focused) {
        return;
    }
    _focused = focused;
    _world.SendApplicationFocus(focused);
}

}  // namespace Engine
