/*
 * Works in two steps, joined by a queue. The SDL event watch sorts an event into one of four
 * changes, or none, and appends it under a mutex. A frame hook in the Input phase then takes the
 * whole queue and replays it in order against the last pause and focus states, telling the world
 * only when one flips.
 */
#include "engine/runtime/ApplicationStateWatcher.h"

#include <SDL.h>

#include <optional>

#include "engine/core/World.h"

namespace Engine {

ApplicationStateWatcher::ApplicationStateWatcher(World& world) : _world(world) {
    SDL_AddEventWatch(&ApplicationStateWatcher::Watch, this);
    _hook = _world.AddFrameHook(
        FramePhase::Input, "ApplicationStateWatcher", [this] { Deliver(); }, DeliveryOrder);
}

ApplicationStateWatcher::~ApplicationStateWatcher() {
    // SDL finds the watch by function and pointer together, so both must match the registration;
    // left in place, it would call into a destroyed object.
    SDL_DelEventWatch(&ApplicationStateWatcher::Watch, this);
    _world.RemoveFrameHook(_hook);
}

int ApplicationStateWatcher::Watch(void* watcher, SDL_Event* event) {
    static_cast<ApplicationStateWatcher*>(watcher)->Observe(*event);
    // SDL ignores what an event watch returns; the event reaches the queue either way.
    return 0;
}

void ApplicationStateWatcher::Observe(const SDL_Event& event) {
    std::optional<Change> change;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    change = Change::Focus;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    change = Change::Blur;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    change = Change::Pause;
                    break;
                // A minimised window comes back restored, maximised or just shown, by platform.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    change = Change::Resume;
                    break;
                default:
                    break;
            }
            break;
        // The will and did events map to the same change; Deliver drops the second.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            change = Change::Pause;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            change = Change::Resume;
            break;
        default:
            break;
    }
    if (change)
        Note(*change);
}

void ApplicationStateWatcher::Note(Change change) {
    const std::lock_guard lock(_mutex);
    _noted.push_back(change);
}

void ApplicationStateWatcher::Deliver() {
    std::vector<Change> noted;
    {
        const std::lock_guard lock(_mutex);
        // The swap keeps the lock short and lets component hooks run without it: a hook that
        // causes another event on this thread would otherwise lock the mutex twice. Such an event
        // waits for the next Deliver.
        noted.swap(_noted);
    }
    for (const Change change : noted) {
        switch (change) {
            case Change::Pause:
            case Change::Resume: {
                const bool paused = change == Change::Pause;
                // Hidden, minimised, restored queue Pause, Pause, Resume: from the unpaused start
                // this sends true, nothing, then false.
                if (paused != _paused) {
                    _paused = paused;
                    _world.SendApplicationPause(paused);
                }
                break;
            }
            case Change::Focus:
            case Change::Blur: {
                const bool focused = change == Change::Focus;
                if (focused != _focused) {
                    // Stored before sending, so a hook that asks IsFocused sees the new state.
                    _focused = focused;
                    _world.SendApplicationFocus(focused);
                }
                break;
            }
        }
    }
}

}  // namespace Engine
