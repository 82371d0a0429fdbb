/*
 * Turns a target into a pixel position, injects input there and steps frames so that the world
 * processes it. The UI and world gestures find their position through LocateUi or LocateWorld and
 * then reuse the raw finger calls, which record each held finger's last position in _down. A
 * position is worked out before the gesture's first frame, so a target that moves during the
 * gesture is not followed. Key and button presses send down and up in separate frames, then step
 * on while the focus navigator has a press in flight.
 */
#include "engine/runtime/InputDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FocusNavigator.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Engine {

InputDriver::InputDriver(World& world, DisplaySystem& display, std::function<void()> stepFrame)
    : _world(world), _display(display), _stepFrame(std::move(stepFrame)) {
    // The fallback captures this, so a copied driver would still step through the object it was
    // copied from, which must then outlive it.
    if (!_stepFrame) {
        _stepFrame = [this] { _world.StepFrame(1.0 / 60.0); };
    }
}

void InputDriver::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        _stepFrame();
    }
}

std::optional<Vector2> InputDriver::LocateUi(std::string_view target) {
    UiSystem& ui = _display.Ui();
    // Size and layout are refreshed first, so the position fits the present tree even if no frame
    // has run since it changed.
    ui.SetScreenSize(_display.GetRenderer().OutputSize());
    ui.UpdateLayout();
    SceneObject* object = _world.FindObject(target);
    // The text search runs only when no object has that path; an object found by path but without
    // a UI element gives no position.
    if (object == nullptr) {
        object = ui.FindByText(target);
    }
    if (object == nullptr) {
        return std::nullopt;
    }
    const UiElement* element = ui.FindElement(*object);
    if (element == nullptr) {
        return std::nullopt;
    }
    Rect visible = element->PixelRect;
    // The centre is taken of the part inside the clip, so that the touch lands on something
    // visible. An element spanning 0 to 100 in y under a clip spanning 60 to 200 leaves 60 to 100,
    // centre 80.
    if (element->Clip) {
        const Rect& clip = *element->Clip;
        const Vector2 min{std::max(visible.X, clip.X), std::max(visible.Y, clip.Y)};
        const Vector2 max{std::min(visible.Max().X, clip.Max().X), std::min(visible.Max().Y, clip.Max().Y)};
        if (max.X <= min.X || max.Y <= min.Y) {
            return std::nullopt;  // scrolled out of sight
        }
        visible = Rect::FromMinMax(min, max);
    }
    return visible.Center();
}

std::optional<Vector2> InputDriver::LocateWorld(const SceneObject& object) {
    // The top-most screen camera that draws the object, else a camera of a UI world view that shows it.
    Camera* camera = nullptr;
    std::vector<Ref<Camera>> cameras;
    CollectScreenCameras(_world, cameras);
    for (auto it = cameras.rbegin(); it != cameras.rend() && camera == nullptr; ++it) {
        if ((*it)->Sees(object)) {
            camera = it->Get();
        }
    }
    // The first active match in root order is kept; the null test inside the loops stops later
    // cameras from replacing it.
    if (camera == nullptr) {
        for (SceneObject* root : _world.Scenes().AllRootObjects()) {
            for (Camera* candidate : root->GetComponentsInChildren<Camera>()) {
                if (camera == nullptr && candidate->IsActiveAndEnabled() && candidate->Sees(object)) {
                    camera = candidate;
                }
            }
        }
    }
    if (camera == nullptr) {
        return std::nullopt;
    }
    camera->SetScreenSize(_display.GetRenderer().OutputSize());
    Vector3 point = object.GetTransform().Position();
    if (const BoxCollider* collider = object.GetComponent<BoxCollider>()) {
        point = object.GetTransform().TransformPoint(collider->Center);
    }
    const Vector3 screen = camera->WorldToScreenPoint(point);
    // A point without positive depth yields no position, so the world gestures inject nothing and
    // return false.
    if (screen.Z <= 0.0f) {
        return std::nullopt;
    }
    return Vector2{screen.X, screen.Y};
}

void InputDriver::TouchDown(std::int32_t finger, const Vector2& position) {
    // Remembered so that ReleaseUi can still lift this finger once its target can no longer be
    // located.
    _down[finger] = position;
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Began);
    StepFrames(1);
}

void InputDriver::TouchMove(std::int32_t finger, const Vector2& position) {
    _down[finger] = position;
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Moved);
    StepFrames(1);
}

void InputDriver::TouchUp(std::int32_t finger, const Vector2& position) {
    // Forgetting the finger makes a later TouchMoveMany that names it begin a new press instead of
    // moving the old one.
    _down.erase(finger);
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Ended);
    StepFrames(1);
}

void InputDriver::TouchCancel(std::int32_t finger, const Vector2& position) {
    _down.erase(finger);
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Canceled);
    StepFrames(1);
}

void InputDriver::TouchMoveMany(const std::map<std::int32_t, Vector2>& positions) {
    for (const auto& [finger, position] : positions) {
        // Must be read before the next line adds the finger, or each entry would count as a move.
        // With only finger 1 down, positions for 1 and 2 send Moved for 1 and Began for 2.
        const bool isDown = _down.contains(finger);
        _down[finger] = position;
        _display.Input().InjectTouch(finger, {position.X, position.Y},
                                     isDown ? TouchPhase::Moved : TouchPhase::Began);
    }
    StepFrames(1);
}

void InputDriver::Tap(const Vector2& position, std::int32_t finger) {
    TouchDown(finger, position);
    TouchUp(finger, position);
}

void InputDriver::QuickTap(const Vector2& position, std::int32_t finger) {
    // Both phases are injected before the single step, and _down is left alone because the finger
    // is not held across frames.
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Began);
    _display.Input().InjectTouch(finger, {position.X, position.Y}, TouchPhase::Ended);
    StepFrames(1);
}

void InputDriver::Drag(const Vector2& from, const Vector2& to, int frames, std::int32_t finger) {
    // At least one move is made, which also keeps the division below from being by zero. With 4
    // frames the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the finger is already at the
    // end when it lifts; press and release bring the total to 6 frames.
    frames = std::max(1, frames);
    TouchDown(finger, from);
    for (int i = 1; i <= frames; ++i) {
        TouchMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    TouchUp(finger, to);
}

bool InputDriver::TapUi(std::string_view target) {
    const auto position = LocateUi(target);
    if (position) {
        Tap(*position);
    }
    return position.has_value();
}

bool InputDriver::PressUi(std::string_view target, std::int32_t finger) {
    const auto position = LocateUi(target);
    if (position) {
        TouchDown(finger, *position);
    }
    return position.has_value();
}

bool InputDriver::ReleaseUi(std::string_view target, std::int32_t finger) {
    auto position = LocateUi(target);
    // A target may vanish or scroll away while pressed; the finger then lifts at its last recorded
    // position. Only when there is neither a target nor a held finger is nothing injected.
    if (!position) {
        auto held = _down.find(finger);
        if (held == _down.end()) {
            return false;
        }
        position = held->second;
    }
    TouchUp(finger, *position);
    return true;
}

bool InputDriver::DragUi(std::string_view target, const Vector2& offset, int frames, std::int32_t finger) {
    const auto position = LocateUi(target);
    if (position) {
        Drag(*position, *position + offset, frames, finger);
    }
    return position.has_value();
}

bool InputDriver::TapWorld(const SceneObject& object) {
    const auto position = LocateWorld(object);
    if (position) {
        Tap(*position);
    }
    return position.has_value();
}

bool InputDriver::PressWorld(const SceneObject& object, std::int32_t finger) {
    const auto position = LocateWorld(object);
    if (position) {
        TouchDown(finger, *position);
    }
    return position.has_value();
}

// There is no fallback to the held position here: on false the finger is still down, and the
// caller has to end the press with TouchUp or TouchCancel.
bool InputDriver::ReleaseWorld(const SceneObject& object, std::int32_t finger) {
    const auto position = LocateWorld(object);
    if (position) {
        TouchUp(finger, *position);
    }
    return position.has_value();
}

bool InputDriver::PressKeyNamed(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    PressKey(key);
    return true;
}

bool InputDriver::PressKeyNamed(const std::string& name, bool shift) {
    if (!shift)
        return PressKeyNamed(name);
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    // Shift gets no frame of its own, so it is queued ahead of the key in the same frame. It stays
    // down through all of PressKey, and the last step lets its release be processed.
    _display.Input().InjectKey(SDLK_LSHIFT, true);
    PressKey(key);
    _display.Input().InjectKey(SDLK_LSHIFT, false);
    StepFrames(1);
    return true;
}

bool InputDriver::PressButtonNamed(const std::string& name) {
    std::string lower = name;
    // The unsigned char parameter matters because tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(lower.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return false;
    }
    _display.Input().InjectButton(button, true);
    StepFrames(1);
    _display.Input().InjectButton(button, false);
    StepFrames(1);
    LandFocusPress();
    return true;
}

void InputDriver::PressKey(SDL_Keycode key) {
    _display.Input().InjectKey(key, true);
    StepFrames(1);
    _display.Input().InjectKey(key, false);
    StepFrames(1);
    LandFocusPress();
}

void InputDriver::LandFocusPress() {
    // A few frames at most: the navigator's finger goes down and up, one frame each.
    constexpr int MostFrames = 4;
    // The navigator is looked up anew each round, since a stepped frame may remove it. The limit
    // keeps a press that does not finish from hanging the caller.
    for (int frame = 0; frame < MostFrames; ++frame) {
        const FocusNavigator* navigator = FocusNavigator::Find(_world);
        if (navigator == nullptr || !navigator->PressInFlight())
            return;
        StepFrames(1);
    }
}

std::string InputDriver::DumpUi() {
    // The same refresh as in LocateUi, so the dumped tree and the tap positions describe the same
    // layout.
    _display.Ui().SetScreenSize(_display.GetRenderer().OutputSize());
    _display.Ui().UpdateLayout();
    return _display.Ui().DumpTree();
}

Result<void> InputDriver::Screenshot(const std::filesystem::path& file) {
    return _display.SaveScreenshot(file);
}

}  // namespace Engine
