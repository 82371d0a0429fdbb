#include "presentation/screens/lab/FanRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

void FanRotator::Awake() {
    SetDecorative(true);
}

void FanRotator::Update() {
    // The fans are decoration: while a popup's dimmed backdrop covers the laboratory they stand still,
    // so a popup waiting on the player leaves nothing to redraw.
    if (PopupsBehaviour::IsPopup)
        return;
    GetTransform().Rotate(Engine::Vector3{0, 1, 0}, FanSpeed * GetWorld().GetTime().DeltaTime());
}

}  // namespace Tavlin
