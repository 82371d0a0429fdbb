#pragma once

// SDL events as the window system sends them, for the engine's own tests (only the engine and its
// tests see SDL).
#include <SDL.h>

namespace TavlinTest {

inline SDL_Event PlainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

inline SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event = PlainEvent(SDL_WINDOWEVENT);
    event.window.event = static_cast<Uint8>(id);
    return event;
}

inline SDL_Event KeyEvent(SDL_Keycode code, bool down, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event = PlainEvent(down ? SDL_KEYDOWN : SDL_KEYUP);
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    return event;
}

inline SDL_Event GamepadButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event event = PlainEvent(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

inline SDL_Event GamepadAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event = PlainEvent(SDL_CONTROLLERAXISMOTION);
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// A finger at (x, y) in [0, 1] of the window, from its top-left.
inline SDL_Event FingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event event = PlainEvent(type);
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

}  // namespace TavlinTest
