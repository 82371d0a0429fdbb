/*
 * Moves the camera sideways with the pointer and holds its x within limits. Update feeds the
 * display's input to Step, which measures the pointer's travel since the previous frame, shifts
 * the camera and then clamps it, pressed or not.
 */
#include "presentation/screens/lab/CameraController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/runtime/DisplaySystem.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

void CameraController::Update() {
    if (auto* display = GetWorld().GetService<Engine::DisplaySystem>())
        Step(display->Input());
}

void CameraController::Step(const Engine::InputState& input) {
    // A popup freezes the camera entirely, limits included, so a table close-up may sit outside them.
    if (PopupsBehaviour::IsPopup)
        return;
    Engine::Transform& transform = GetTransform();
    if (!input.AnyKeyHeld()) {
        _isMouseDown = false;
    } else {
        const Engine::PixelPoint pointer = input.PointerPosition();
        const Engine::Vector3 pointerPosition{pointer.X, pointer.Y, 0};
        if (!_isMouseDown) {
            // The first frame of a press takes the pointer as its own previous position, so dx is
            // 0 and the camera does not jump.
            StartMouseDownPosition = transform.Position();
            _isMouseDown = true;
            _prevMousePosition = pointerPosition;
        }
        const float dx = pointerPosition.X - _prevMousePosition.X;
        _prevMousePosition = pointerPosition;
        // The shift runs along the camera's own x axis: 50 pixels to the right at 0.01 move it 0.5
        // units to its left.
        transform.SetPosition(transform.Position() +
                              transform.Rotation() * Engine::Vector3{-dx * _moveSpeed, 0, 0});
    }
    Engine::Vector3 position = transform.Position();
    const float limited = std::min(std::max(position.X, MinX), MaxX);
    if (limited != position.X) {
        position.X = limited;
        transform.SetPosition(position);
    }
}

}  // namespace Tavlin
