#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

union SDL_Event;

namespace Engine {

class World;

// Turns the platform's window and app events into the components' OnApplicationFocus and
// OnApplicationPause hooks: focus follows the window's keyboard focus; the application counts as
// paused while the window is minimised or hidden, or the app is in the background. Events are noted as SDL
// reports them (on any thread) and handed to the world on the main thread, at the end of the frame's
// input step. Repeated reports of the same state reach the components once.
class ApplicationStateWatcher {
public:
    explicit ApplicationStateWatcher(World& world);
    ~ApplicationStateWatcher();
    ApplicationStateWatcher(const ApplicationStateWatcher&) = delete;
    ApplicationStateWatcher& operator=(const ApplicationStateWatcher&) = delete;

    enum class Change { Pause, Resume, Focus, Blur };
    // Its frame hook's order in the Input phase (after the display system has read the platform's events).
    static constexpr int DeliveryOrder = 1000;

    // Notes one platform event (SDL calls it through its event watch).
    void Observe(const SDL_Event& event);
    // Notes a change directly, as a platform event would (tests and tools).
    void Note(Change change);
    // Delivers what was noted since the last call (the frame loop calls it).
    void Deliver();

    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }

private:
    static int Watch(void* watcher, SDL_Event* event);

    World& _world;
    std::uint64_t _hook = 0;
    std::mutex _mutex;
    std::vector<Change> _noted;  // guarded by _mutex
    bool _paused = false;
    bool _focused = true;
};

}  // namespace Engine
