#pragma once

#include "engine/input/GamepadConnections.h"
#include "engine/input/Touch.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

// Per-frame input gathered from SDL events or injected by tests: touches with their phases, the mouse
// pointer, and the keyboard. Events and injections are queued and take effect at the next BeginFrame,
// so that whatever arrives between two frames is seen, in order, by the frame that follows.
class InputState {
public:
    // Finger id used for the mouse when it is turned into a touch.
    static constexpr std::int32_t MouseFingerId = 0;

    // Starts a frame: ages the previous one (began/moved touches become stationary, ended ones
    // disappear, the "went down this frame" sets are cleared), then applies the queued events.
    void BeginFrame();
    // Reads one SDL event. Window coordinates are turned into output pixels with the given size and
    // density, y flipped so that the origin is the bottom-left corner.
    void HandleEvent(const SDL_Event& event, int outputWidth, int outputHeight, float pixelDensity);

    // Test and harness injection: a finger going down, moving, going up or being cancelled.
    void InjectTouch(std::int32_t fingerId, PixelPoint position, TouchPhase phase);
    // Test and harness injection: a key going down or up (SDL key codes); withAlt: an Alt key was held
    // when it went down.
    void InjectKey(SDL_Keycode key, bool down, bool withAlt = false);

    // Touches of this frame in the order their fingers went down (ended ones are still listed this frame).
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch* FindTouch(std::int32_t fingerId) const;

    // Whether the mouse produces a touch with MouseFingerId (on by default: desktop players use it as a
    // finger).
    void SetMouseAsTouch(bool enabled) { _mouseAsTouch = enabled; }
    bool MouseAsTouch() const { return _mouseAsTouch; }
    // Last known pointer position (mouse or latest finger), in bottom-left pixels.
    PixelPoint PointerPosition() const { return _pointer; }
    // Mouse-wheel movement this frame (y positive = away from the player, as SDL reports it).
    PixelPoint WheelDelta() const { return _wheel; }
    // Test and harness injection of wheel movement.
    void InjectWheel(PixelPoint delta);
    bool IsMouseButtonHeld() const { return !_mouseButtons.empty(); }

    // Keyboard.
    bool IsKeyHeld(SDL_Keycode key) const { return _keysHeld.contains(key); }
    bool WentDownThisFrame(SDL_Keycode key) const { return _keysDown.contains(key); }
    // Whether the key went down this frame with Shift held at that moment (as the system reported it):
    // a quick Shift+Tab may begin and end between two frames.
    bool WentDownWithShift(SDL_Keycode key) const { return _keysDownShifted.contains(key); }
    // The key went down this frame while an Alt key was held, as the system saw it then (a fast chord
    // can be down and up again before the frame that reads it).
    bool WentDownWithAltThisFrame(SDL_Keycode key) const { return _keysDownWithAlt.contains(key); }
    // The same for the key of a printable character ('m'), for code that must not include SDL.
    bool CharacterKeyWentDown(char character) const {
        return WentDownThisFrame(static_cast<SDL_Keycode>(static_cast<unsigned char>(character)));
    }
    // Whether any key, mouse button or touch is held now.
    // F1 to F12 (development keys), by number.
    bool FunctionKeyWentDown(int number) const {
        return number >= 1 && number <= 12 && WentDownThisFrame(SDLK_F1 + (number - 1));
    }
    bool AnyKeyHeld() const { return !_keysHeld.empty() || IsMouseButtonHeld() || HasActiveTouch(); }
    // Gamepad buttons (SDL_GameControllerButton values); the left stick counts as the D-pad.
    bool IsButtonHeld(int button) const { return _buttonsHeld.contains(button); }
    bool ButtonWentDown(int button) const { return _buttonsDown.contains(button); }
    // Whether a gamepad button went down this frame.
    bool AnyButtonDown() const { return !_buttonsDown.empty(); }
    // Test and harness injection: a gamepad button going down or up.
    void InjectButton(int button, bool down);
    // Opens the game controllers SDL reports (a window; tests inject buttons).
    void EnableGamepads();
    // Whether any key or button went down this frame.
    bool AnyKeyDown() const { return !_keysDown.empty() || _mouseWentDown; }
    // The back button: Escape (or the Android back key, or a gamepad's B) this frame.
    bool BackPressed() const {
        return WentDownThisFrame(SDLK_ESCAPE) || WentDownThisFrame(SDLK_AC_BACK) ||
               ButtonWentDown(SDL_CONTROLLER_BUTTON_B);
    }
    // Whether the window asked to close.
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    // Input events taken in so far (every touch, pointer, key and wheel event applied by BeginFrame);
    // the frame loop watches it to know when the player last did something.
    std::uint64_t EventsApplied() const { return _eventsApplied; }
    // Whether events wait for the next BeginFrame.
    bool HasQueuedEvents() const { return !_pending.empty(); }

private:
    struct Pending {
        enum class Kind { Touch, Key, MouseButton, Pointer, Wheel, Quit, Button } What;
        std::int32_t FingerId = 0;
        PixelPoint Position;
        TouchPhase Phase = TouchPhase::Began;
        SDL_Keycode Key = 0;
        bool Down = false;
        bool Shift = false;
        bool WithAlt = false;
    };
    void Apply(const Pending& pending);
    // The left stick as D-pad presses: a direction goes down past half way and up again below a third.
    void HandleStick(const SDL_ControllerAxisEvent& axis);
    bool HasActiveTouch() const;
    void SetTouch(std::int32_t fingerId, PixelPoint position, TouchPhase phase);
    // Our finger id for an SDL finger: its SDL id + 1 when that fits and is free, else the lowest free id.
    std::int32_t FingerIdFor(SDL_TouchID device, SDL_FingerID finger);

    std::vector<Pending> _pending;
    std::vector<Touch> _touches;
    std::set<SDL_Keycode> _keysHeld;
    std::set<SDL_Keycode> _keysDown;
    std::set<SDL_Keycode> _keysDownShifted;
    std::set<SDL_Keycode> _keysDownWithAlt;
    PixelPoint _pointer;
    std::set<int> _mouseButtons;
    // SDL fingers that are down (by device and finger) and the ids their touches carry.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::int32_t> _fingerIds;
    std::set<int> _buttonsHeld;
    std::set<int> _buttonsDown;
    // The D-pad direction the left stick holds on each axis (0 none, else the D-pad button).
    int _stickX = 0;
    int _stickY = 0;
    GamepadConnections _gamepads;
    bool _gamepadsEnabled = false;
    bool _mouseWentDown = false;
    PixelPoint _wheel;
    bool _mouseAsTouch = true;
    bool _quit = false;
    std::uint64_t _eventsApplied = 0;
};

}  // namespace Engine
