#pragma once

#include <SDL.h>

namespace Engine {

class World;

// Turns the window's and the operating system's life-cycle events into the world's: closing the window
// asks the game loop to quit, losing or gaining focus and minimising or restoring the window (or the app
// going to the background and back) reach every component's OnApplicationFocus / OnApplicationPause.
// Each change is sent once, however many SDL events report it.
class ApplicationEvents {
public:
    explicit ApplicationEvents(World& world) : _world(world) {}

    // Reads one SDL event; events of other kinds are ignored.
    void Handle(const SDL_Event& event);

    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }

private:
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    World& _world;
    bool _paused = false;
    bool _focused = true;
};

}  // namespace Engine
