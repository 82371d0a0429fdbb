#include "presentation/screens/lab/FanRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "presentation/popups/PopupsBehaviour.h"

#include <cmath>

namespace Tavlin {

void FanRotator::Awake() {
    SetDecorative(true);
}

void FanRotator::Update() {
    // The fans are decoration: while a popup's dimmed backdrop covers the laboratory they stand still,
    // so a popup waiting on the player leaves nothing to redraw.
    if (PopupsBehaviour::IsPopup)
        return;
    Engine::Transform& transform = GetTransform();
    if (_resting) {
        _rest = transform.LocalRotation();
        _resting = false;
    }
    const float period = RepeatsEvery > 0.0f ? RepeatsEvery : 360.0f;
    _turned = std::fmod(_turned + FanSpeed * GetWorld().GetTime().DeltaTime(), period);
    if (_turned < 0.0f)
        _turned += period;
    transform.SetLocalRotation(_rest * Engine::Quaternion::AngleAxis(_turned, Engine::Vector3{0, 1, 0}));
}

}  // namespace Tavlin
