/*
 * Keeps one open handle per connected controller, in a map keyed by SDL's instance id: an added
 * event opens the device and stores it, and the removed event erases the entry, which closes it.
 */
#include "engine/input/GamepadConnections.h"

#include "engine/base/LogSink.h"

#include <string>

namespace Engine {

bool GamepadConnections::Enable() {
    // A subsystem that is already running counts as success, so repeated calls do not add to SDL's
    // own init count.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogSink::Write(LogKind::Warning, std::string("No gamepads: ") + SDL_GetError());
        return false;
    }
    return true;
}

void GamepadConnections::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The added event carries the device index; the others carry the instance id.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (controller == nullptr)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (_open.contains(id)) {
            SDL_GameControllerClose(controller);  // SDL counts opens; ours is open already
            return;
        }
        // Ownership passes to the map entry here; from now on its Closer closes the handle.
        _open[id].reset(controller);
        const char* name = SDL_GameControllerName(controller);
        LogSink::Write(LogKind::Log,
                       std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Erasing an id that was never stored does nothing.
        _open.erase(event.cdevice.which);
    }
}

}  // namespace Engine
