/*
 * Opens the missions or rocket popup through the screen's popup stack and switches mark images on
 * and off for the derived buttons. A tap does nothing when the stack or the popup is not set.
 */
#include "presentation/screens/hud/HUDScreenButtonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"

namespace Tavlin {

void HUDScreenButtonBehaviour::OnClickedMissions() {
    PopupsBehaviour* stack = Screen().Popups();
    if (stack != nullptr && stack->MissionsPopup)
        stack->ShowPopup(*stack->MissionsPopup, true);
}

void HUDScreenButtonBehaviour::OnClickedRocket() {
    PopupsBehaviour* stack = Screen().Popups();
    if (stack != nullptr && stack->RocketPopup)
        stack->ShowPopup(*stack->RocketPopup, true);
}

// Switches the image's whole scene object; a mark that is not set is skipped, so derived buttons
// need not check.
void HUDScreenButtonBehaviour::SetMark(const Engine::Ref<Engine::Image>& mark, bool shown) {
    if (Engine::Image* image = mark.Get())
        image->GetSceneObject().SetActive(shown);
}

}  // namespace Tavlin
