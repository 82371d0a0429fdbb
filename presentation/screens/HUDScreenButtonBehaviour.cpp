/*
 * Shared helpers for the HUD buttons: two click handlers that open a popup through the
 * PopupsBehaviour stack, if both exist, and the switch for a button's mark.
 */
#include "presentation/screens/HUDScreenButtonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/MissionsPopupBehaviour.h"
#include "presentation/screens/RocketPopupBehaviour.h"

namespace Tavlin {

void HUDScreenButtonBehaviour::OnClickedMissions() {
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack != nullptr && stack->MissionsPopup)
        stack->ShowPopup(*stack->MissionsPopup, true);
}

void HUDScreenButtonBehaviour::OnClickedRocket() {
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack != nullptr && stack->RocketPopup)
        stack->ShowPopup(*stack->RocketPopup, true);
}

// Switches the image's whole scene object, so its children go with it. An unset mark is skipped.
void HUDScreenButtonBehaviour::SetMark(const Engine::Ref<Engine::Image>& mark, bool shown) {
    if (Engine::Image* image = mark.Get())
        image->GetSceneObject().SetActive(shown);
}

}  // namespace Tavlin
