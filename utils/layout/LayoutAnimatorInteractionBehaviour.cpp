/*
 * Runs the list's update action once per frame and then sets whether the alpha group accepts
 * input. The drag callbacks only keep the flag that IsInteracting reports.
 */
#include "utils/layout/LayoutAnimatorInteractionBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"

namespace Tavlin::Utils {

void LayoutAnimatorInteractionBehaviour::Awake() {
    Engine::SceneObject& object = GetSceneObject();
    Engine::AlphaGroup* group = object.GetComponent<Engine::AlphaGroup>();
    _canvasGroup = group != nullptr ? group : &object.AddComponent<Engine::AlphaGroup>();
}

void LayoutAnimatorInteractionBehaviour::Update() {
    if (_updateAction) {
        // The action may replace itself; run a copy.
        const auto action = _updateAction;
        action();
    }
    // Set after the action, so an animation started in this frame already blocks input. With no
    // check function IsAnimating is false and the group stays interactive.
    if (Engine::AlphaGroup* group = _canvasGroup.Get())
        group->Interactable = !IsAnimating();
}

void LayoutAnimatorInteractionBehaviour::OnBeginDrag(Engine::PointerEventData&) {
    _isInteracting = true;
}

void LayoutAnimatorInteractionBehaviour::OnEndDrag(Engine::PointerEventData&) {
    _isInteracting = false;
}

}  // namespace Tavlin::Utils
