#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Tavlin::Utils {

class LayoutAnimatorInteractionBehaviour;

// On each visible list element: glides the element towards its placeholder every frame (jumps while
// the player drags the list, waits while elements animate with the list frozen).
class LayoutAnimatorVisualElementBehaviour : public Engine::Component {
public:
    float Speed = 10.0f;
    // Squared distance below which the element counts as arrived.
    float Threshold = 1.0f;

    void SetTargets(Engine::Transform* virtualTransform, LayoutAnimatorInteractionBehaviour* interaction);
    Engine::Transform* VirtualTransform() const { return _virtualTransform.Get(); }
    // One following step (what Update does).
    void Follow(float deltaSeconds);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _virtualTransform;
    Engine::Ref<LayoutAnimatorInteractionBehaviour> _interactionBehaviour;
};

}  // namespace Tavlin::Utils
