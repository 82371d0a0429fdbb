#pragma once

#include <SDL.h>

#include <map>
#include <memory>

namespace Engine {

// The game controllers plugged in, opened as SDL reports them (SDL_CONTROLLERDEVICEADDED also arrives
// for those present at start) and closed when they go. Opening is what makes SDL send their buttons.
class GamepadConnections {
public:
    GamepadConnections() = default;
    GamepadConnections(const GamepadConnections&) = delete;
    GamepadConnections& operator=(const GamepadConnections&) = delete;

    // Starts SDL's game controller subsystem; false (nothing else changes) when it cannot start. A
    // window calls it; a test injects buttons instead.
    static bool Enable();

    // Opens or closes a controller for SDL's device events; other events are ignored.
    void HandleEvent(const SDL_Event& event);
    int Count() const { return static_cast<int>(_open.size()); }

private:
    struct Closer {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> _open;
};

}  // namespace Engine
