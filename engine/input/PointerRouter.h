#pragma once

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"

#include <cstdint>
#include <map>

namespace Engine {

class Camera;
class UiSystem;
class World;

// Turns the frame's touches into pointer hooks. A press goes to the top-most UI raycast target under
// the finger (respecting alpha groups and masks); a press the UI does not take goes to the world
// object whose box collider the given camera sees there (without one: every screen camera, the
// highest depth first, each among the layers it draws). The receivers are found by walking up from
// the object hit to the first object with a component that declares the hook, and every enabled
// component of that object that declares it is called. A press and release on the same receiver
// without a drag is a click; moving further than DragThreshold pixels starts a drag instead.
class PointerRouter {
public:
    float DragThreshold = 10.0f;

    // Routes the touches of the current frame.
    void Process(const InputState& input, UiSystem& ui, World& world, Camera* camera);
    // Whether the finger's current press began over a UI raycast target.
    bool IsPointerOverUi(std::int32_t fingerId) const;
    // Whether any press in progress began over the UI.
    bool AnyPressOverUi() const;
    // The object the finger's press hit (UI or world), or nullptr.
    SceneObject* PressedObject(std::int32_t fingerId) const;
    // Ends every press as cancelled (no clicks), e.g. when the scene changes.
    void CancelAll();

private:
    struct PointerState {
        Ref<SceneObject> Hit;
        Ref<SceneObject> PressTarget;
        Ref<SceneObject> DragTarget;
        bool OverUi = false;
        bool Dragging = false;
        bool EligibleForClick = true;
        Vector2 PressPosition;
        Vector2 LastPosition;
    };
    void Press(std::int32_t fingerId, const Vector2& position, UiSystem& ui, World& world, Camera* camera);
    void Move(std::int32_t fingerId, const Vector2& position);
    void Release(std::int32_t fingerId, const Vector2& position, bool cancelled, UiSystem& ui, World& world,
                 Camera* camera);

    std::map<std::int32_t, PointerState> _pointers;
};

}  // namespace Engine
