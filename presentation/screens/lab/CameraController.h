#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"

namespace Engine {
class InputState;
}

namespace Tavlin {

// The laboratory camera: while a finger or button is held it slides sideways against the pointer's
// horizontal movement, and every frame it keeps its x between MinX and MaxX. It stands still while a
// popup is up. The tables read where a press began (a tap must not drag) and where to fly back to.
class CameraController : public Engine::Component {
public:
    float MinX = 0.0f;
    float MaxX = 0.0f;
    // Where the camera returns after a table's close-up; written by the table that was tapped.
    Engine::Vector3 PrevPos;
    // The camera's position when the current press began.
    Engine::Vector3 StartMouseDownPosition;

    // One frame of dragging and limiting for the given input (Update passes the display's).
    void Step(const Engine::InputState& input);

protected:
    void Update() override;

private:
    // World units per pixel of pointer movement.
    float _moveSpeed = 0.01f;
    bool _isMouseDown = false;
    Engine::Vector3 _prevMousePosition;
};

}  // namespace Tavlin
