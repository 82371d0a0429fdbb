/*
 * Turns SDL events and injected input into a per-frame picture of touches, keys, buttons, pointer
 * and wheel. HandleEvent and the Inject methods append entries to _pending; BeginFrame clears what
 * lasted one frame and then applies the queue in arrival order, so input becomes visible at the
 * next BeginFrame. Finger ids, stick directions and gamepad connections are the exception: they
 * are updated while the event is being handled, because later events in the same batch depend on
 * them.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <limits>

namespace Engine {

void InputState::BeginFrame() {
    // This has to come before the phases are reset below: once set to Stationary, an ended touch
    // would look like a resting finger and stay in the list.
    std::erase_if(_touches, [](const Touch& touch) {
        return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    });
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    // Only the one-frame sets are cleared. _keysHeld, _buttonsHeld and _mouseButtons carry over
    // until a release is applied.
    _keysDown.clear();
    _keysDownShifted.clear();
    _buttonsDown.clear();
    _keysDownWithAlt.clear();
    _mouseWentDown = false;
    _wheel = {};
    std::vector<Pending> pending;
    // A press and its release queued between two frames are both applied here, so the key shows in
    // _keysDown for this frame although it is no longer in _keysHeld.
    pending.swap(_pending);
    for (const Pending& event : pending) {
        Apply(event);
    }
    _eventsApplied += pending.size();
}

void InputState::Apply(const Pending& pending) {
    switch (pending.What) {
        case Pending::Kind::Touch:
            SetTouch(pending.FingerId, pending.Position, pending.Phase);
            break;
        case Pending::Kind::Key:
            if (pending.Down) {
                // A second down for a key already held inserts nothing, so it does not count as a
                // new press.
                if (_keysHeld.insert(pending.Key).second) {
                    _keysDown.insert(pending.Key);
                    // InjectKey leaves Shift unset, so the held Shift keys are checked too. The
                    // key itself is already in _keysHeld here, which makes a press of Shift count
                    // as shifted.
                    if (pending.Shift || _keysHeld.contains(SDLK_LSHIFT) || _keysHeld.contains(SDLK_RSHIFT)) {
                        _keysDownShifted.insert(pending.Key);
                    }
                    if (pending.WithAlt)
                        _keysDownWithAlt.insert(pending.Key);
                }
            } else {
                _keysHeld.erase(pending.Key);
            }
            break;
        case Pending::Kind::MouseButton:
            // Each button counts on its own: letting go of one leaves the others held.
            if (pending.Down) {
                _mouseButtons.insert(static_cast<int>(pending.Key));
            } else {
                _mouseButtons.erase(static_cast<int>(pending.Key));
            }
            // Once set, this stays true for the frame, even when the release follows in the same
            // queue.
            _mouseWentDown = _mouseWentDown || pending.Down;
            _pointer = pending.Position;
            break;
        case Pending::Kind::Pointer:
            _pointer = pending.Position;
            break;
        case Pending::Kind::Wheel:
            // Several wheel events in one frame add up: two of 1 give 2.
            _wheel.X += pending.Position.X;
            _wheel.Y += pending.Position.Y;
            break;
        case Pending::Kind::Quit:
            _quit = true;
            break;
        case Pending::Kind::Button:
            if (pending.Down) {
                if (_buttonsHeld.insert(static_cast<int>(pending.Key)).second) {
                    _buttonsDown.insert(static_cast<int>(pending.Key));
                }
            } else {
                _buttonsHeld.erase(static_cast<int>(pending.Key));
            }
            break;
    }
}

// The result points into _touches, so do not keep it across a BeginFrame, which may erase or add
// entries.
const Touch* InputState::FindTouch(std::int32_t fingerId) const {
    auto found = std::find_if(_touches.begin(), _touches.end(),
                              [&](const Touch& t) { return t.FingerId == fingerId; });
    return found == _touches.end() ? nullptr : &*found;
}

// Ended and canceled touches stay listed until the next BeginFrame, so a non-empty list alone does
// not mean a finger is down.
bool InputState::HasActiveTouch() const {
    return std::any_of(_touches.begin(), _touches.end(), [](const Touch& touch) {
        return touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled;
    });
}

void InputState::SetTouch(std::int32_t fingerId, PixelPoint position, TouchPhase phase) {
    _pointer = position;
    auto found = std::find_if(_touches.begin(), _touches.end(),
                              [&](const Touch& t) { return t.FingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (found != _touches.end()) {
            // A finger that goes down again within one frame starts afresh.
            _touches.erase(found);
        }
        _touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
        return;
    }
    // Moves and ends for a finger without a listed touch still move the pointer, but create no
    // touch.
    if (found == _touches.end()) {
        return;
    }
    // The delta sums all moves of the frame and must be taken before Position is overwritten: from
    // 100 to 110 and then 125 gives 10 + 15 = 25.
    found->DeltaPosition.X += position.X - found->Position.X;
    found->DeltaPosition.Y += position.Y - found->Position.Y;
    found->Position = position;
    if (phase == TouchPhase::Moved) {
        // A touch that began this frame keeps Began so that nobody misses its start.
        if (found->Phase != TouchPhase::Began) {
            found->Phase = TouchPhase::Moved;
        }
    } else {
        found->Phase = phase;
    }
}

// A finger keeps its id until HandleEvent sees it lifted. SDL finger 0 becomes 1 and finger 5
// becomes 6; if finger 0 of a second device arrives while 1 is taken, the search gives the lowest
// free id, 2.
std::int32_t InputState::FingerIdFor(SDL_TouchID device, SDL_FingerID finger) {
    const auto key = std::make_pair(device, finger);
    if (const auto found = _fingerIds.find(key); found != _fingerIds.end()) {
        return found->second;
    }
    const auto inUse = [&](std::int32_t id) {
        return std::any_of(_fingerIds.begin(), _fingerIds.end(),
                           [id](const auto& entry) { return entry.second == id; });
    };
    // SDL ids are 64-bit and platform-chosen (some are huge or negative); ours must stay positive so
    // that they never meet the mouse finger, and distinct across devices.
    std::int32_t id = 1;
    // The strict upper bound keeps the + 1 from overflowing.
    if (finger >= 0 && finger < std::numeric_limits<std::int32_t>::max() &&
        !inUse(static_cast<std::int32_t>(finger) + 1)) {
        id = static_cast<std::int32_t>(finger) + 1;
    } else {
        while (inUse(id)) {
            ++id;
        }
    }
    _fingerIds.emplace(key, id);
    return id;
}

void InputState::InjectTouch(std::int32_t fingerId, PixelPoint position, TouchPhase phase) {
    _pending.push_back(Pending{Pending::Kind::Touch, fingerId, position, phase});
}

void InputState::InjectWheel(PixelPoint delta) {
    Pending pending{Pending::Kind::Wheel};
    pending.Position = delta;
    _pending.push_back(pending);
}

void InputState::InjectKey(SDL_Keycode key, bool down, bool withAlt) {
    Pending pending{Pending::Kind::Key};
    pending.Key = key;
    pending.Down = down;
    pending.WithAlt = withAlt;
    _pending.push_back(pending);
}

// The button number travels in Key, as mouse buttons do, and Apply casts it back to int.
void InputState::InjectButton(int button, bool down) {
    Pending pending{Pending::Kind::Button};
    pending.Key = static_cast<SDL_Keycode>(button);
    pending.Down = down;
    _pending.push_back(pending);
}

void InputState::EnableGamepads() {
    _gamepadsEnabled = GamepadConnections::Enable();
}

// Turns the left stick into d-pad button presses, with a gap between the two thresholds so that a
// stick resting near one does not flicker. A value of 17000 on the X axis presses right, 12000
// keeps it held, and 10000 releases it.
void InputState::HandleStick(const SDL_ControllerAxisEvent& axis) {
    const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    constexpr int PressAt = 16384;
    constexpr int ReleaseBelow = 10923;
    int& held = horizontal ? _stickX : _stickY;
    // SDL's stick Y grows downwards, so negative values mean up.
    const int negative = horizontal ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_UP;
    const int positive = horizontal ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    int wanted = held;
    if (axis.value <= -PressAt) {
        wanted = negative;
    } else if (axis.value >= PressAt) {
        wanted = positive;
    } else if (axis.value > -ReleaseBelow && axis.value < ReleaseBelow) {
        wanted = 0;
    }
    if (wanted == held)
        return;
    // Zero stands for no direction, which no d-pad constant equals. A jump straight from one side
    // to the other releases the old direction before pressing the new one.
    if (held != 0)
        InjectButton(held, false);
    if (wanted != 0)
        InjectButton(wanted, true);
    held = wanted;
}

void InputState::HandleEvent(const SDL_Event& event, int outputWidth, int outputHeight, float pixelDensity) {
    // Window coordinates start at the top left, while positions here start at the bottom left in
    // output pixels. With a height of 1000 and a density of 2, y = 100 becomes 1000 - 200 = 800.
    const auto fromWindow = [&](int x, int y) {
        return PixelPoint{static_cast<float>(x) * pixelDensity,
                          static_cast<float>(outputHeight) - static_cast<float>(y) * pixelDensity};
    };
    // Finger positions are fractions of the window, so they scale by the output size and need no
    // density: y = 0.25 at height 1000 gives 750.
    const auto fromNormalised = [&](float x, float y) {
        return PixelPoint{x * static_cast<float>(outputWidth), (1.0f - y) * static_cast<float>(outputHeight)};
    };
    const auto mouseButton = [&](bool down) {
        Pending pending{Pending::Kind::MouseButton};
        pending.Down = down;
        pending.Key = event.button.button;
        pending.Position = fromWindow(event.button.x, event.button.y);
        _pending.push_back(pending);
        if (_mouseAsTouch && event.button.button == SDL_BUTTON_LEFT) {
            InjectTouch(MouseFingerId, pending.Position, down ? TouchPhase::Began : TouchPhase::Ended);
        }
    };
    switch (event.type) {
        case SDL_QUIT:
            _pending.push_back(Pending{Pending::Kind::Quit});
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                InjectKey(event.key.keysym.sym, true, (event.key.keysym.mod & KMOD_ALT) != 0);
                // This relies on InjectKey having just pushed its entry, so nothing may be queued
                // between the two lines.
                _pending.back().Shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            }
            break;
        case SDL_KEYUP:
            InjectKey(event.key.keysym.sym, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID) {  // the finger events already report touches
                mouseButton(true);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                mouseButton(false);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const PixelPoint position = fromWindow(event.motion.x, event.motion.y);
                Pending pending{Pending::Kind::Pointer};
                pending.Position = position;
                _pending.push_back(pending);
                // The simulated finger moves only while the left button is down, as hovering is
                // not a touch.
                if (_mouseAsTouch && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                    InjectTouch(MouseFingerId, position, TouchPhase::Moved);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its values with the opposite sign; multiplying by -1
                // restores the usual direction.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                InjectWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            }
            break;
        case SDL_FINGERDOWN:
            InjectTouch(FingerIdFor(event.tfinger.touchId, event.tfinger.fingerId),
                        fromNormalised(event.tfinger.x, event.tfinger.y), TouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers whose press was never seen (down before the window had focus) are ignored.
            const auto found = _fingerIds.find({event.tfinger.touchId, event.tfinger.fingerId});
            if (found == _fingerIds.end()) {
                break;
            }
            const bool up = event.type == SDL_FINGERUP;
            InjectTouch(found->second, fromNormalised(event.tfinger.x, event.tfinger.y),
                        up ? TouchPhase::Ended : TouchPhase::Moved);
            if (up) {
                // The id is free at once, though Ended still waits in _pending. Should a new
                // finger take it before the next BeginFrame, its Began is queued behind that Ended
                // and SetTouch replaces the old touch.
                _fingerIds.erase(found);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_gamepadsEnabled)
                _gamepads.HandleEvent(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InjectButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleStick(event.caxis);
            break;
        default:
            break;
    }
}

}  // namespace Engine
