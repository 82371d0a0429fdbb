/*
 * Slides the camera from table to table on request of the focus navigator. While enabled the
 * component is registered as the pan handler; Pan works out the target and Update moves the camera
 * there over the following frames.
 */
#include "presentation/screens/lab/LabKeyPan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/FocusNavigator.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/lab/CameraController.h"

namespace Tavlin {

void LabKeyPan::OnEnable() {
    if (Engine::FocusNavigator* navigator = Engine::FocusNavigator::Find(GetWorld())) {
        const Engine::Ref<LabKeyPan> self(*this);
        // The handler holds a reference that is tested at each call, so a destroyed component
        // answers false.
        navigator->SetPanHandler(this, [self](int direction) {
            LabKeyPan* pan = self.Get();
            return pan != nullptr && pan->Pan(direction);
        });
    }
}

void LabKeyPan::OnDisable() {
    if (Engine::FocusNavigator* navigator = Engine::FocusNavigator::Find(GetWorld()))
        navigator->ClearPanHandler(this);
    _sliding = false;
}

bool LabKeyPan::Pan(int direction) {
    if (PopupsBehaviour::IsPopup || direction == 0)
        return false;
    const CameraController* controller = GetSceneObject().GetComponent<CameraController>();
    // During a slide the next step counts from the target, so quick repeated pans add up.
    const float x = _sliding ? _targetX : GetTransform().Position().X;
    // The next table's place from where the camera is (or is going): a camera between two tables
    // goes to the nearer one that way.
    const float index = (x - (controller != nullptr ? controller->MinX : 0.0f)) / TableSpacing;
    // With MinX 0 and spacing 10, x = 14 gives index 1.4: right goes to 2 (20), left to 1 (10).
    // The 0.01 keeps a camera a hair short of a table from counting that table as the next.
    const float steps = direction > 0 ? std::floor(index + 0.01f) + 1.0f : std::ceil(index - 0.01f) - 1.0f;
    float target = (controller != nullptr ? controller->MinX : 0.0f) + steps * TableSpacing;
    if (controller != nullptr)
        target = std::clamp(target, controller->MinX, controller->MaxX);
    if (std::abs(target - x) < 0.001f)
        return false;
    _targetX = target;
    _sliding = true;
    return true;
}

void LabKeyPan::Update() {
    if (!_sliding)
        return;
    // The slide is dropped, not paused, so it does not resume once the popup closes.
    if (PopupsBehaviour::IsPopup) {
        _sliding = false;
        return;
    }
    Engine::Vector3 position = GetTransform().Position();
    const float step = Speed * static_cast<float>(GetWorld().GetTime().DeltaTime());
    // The last step lands exactly on the target instead of passing it.
    if (std::abs(_targetX - position.X) <= step) {
        position.X = _targetX;
        _sliding = false;
    } else {
        position.X += _targetX > position.X ? step : -step;
    }
    GetTransform().SetPosition(position);
}

}  // namespace Tavlin
