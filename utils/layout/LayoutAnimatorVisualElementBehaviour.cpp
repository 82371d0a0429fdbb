#include "utils/layout/LayoutAnimatorVisualElementBehaviour.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "utils/layout/LayoutAnimatorInteractionBehaviour.h"

namespace Tavlin::Utils {

void LayoutAnimatorVisualElementBehaviour::SetTargets(Engine::Transform* virtualTransform,
                                                      LayoutAnimatorInteractionBehaviour* interaction) {
    _virtualTransform = virtualTransform;
    _interactionBehaviour = interaction;
}

void LayoutAnimatorVisualElementBehaviour::Update() {
    Follow(GetWorld().GetTime().DeltaTime());
}

void LayoutAnimatorVisualElementBehaviour::Follow(float deltaSeconds) {
    Engine::Transform* target = _virtualTransform.Get();
    // A removed placeholder is switched off, or on its way out, and is not followed. (A pooled list's
    // placeholders are active under an inactive holder, so the hierarchy is not asked.)
    if (target == nullptr || !target->GetSceneObject().ActiveSelf() ||
        target->GetSceneObject().IsDestroyQueued())
        return;
    LayoutAnimatorInteractionBehaviour* interaction = _interactionBehaviour.Get();
    if (interaction != nullptr && interaction->IsAnimating())
        return;
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 goal = target->Position();
    if (interaction != nullptr && interaction->IsInteracting()) {
        own.SetPosition(goal);
        return;
    }
    const Engine::Vector3 offset = goal - own.Position();
    if (Engine::Vector3::Dot(offset, offset) < Threshold)
        return;
    own.SetPosition(
        Engine::Vector3::Lerp(own.Position(), goal, std::clamp(deltaSeconds * Speed, 0.0f, 1.0f)));
}

}  // namespace Tavlin::Utils
