/*
 * Remembers the id of the last added entity and shows the mark while that id is not 0; a tap
 * forgets it and passes it to the dogs popup.
 */
#include "presentation/screens/hud/HUDDogButton.h"

#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"

namespace Tavlin {

void HUDDogButton::RegisterEvents() {
    Listen(&HUDDogButton::OnEntityAdded);
}

void HUDDogButton::OnEntityAdded(const EventEntityAdded& evt) {
    _instanceId = evt.InstanceId;
    Refresh();
}

void HUDDogButton::Refresh() {
    SetMark(Checked, _instanceId != 0);
}

void HUDDogButton::OnClickedDogs() {
    const int newDog = _instanceId;
    // Cleared before the popup check, so the mark goes even when no popup opens.
    _instanceId = 0;
    Refresh();
    PopupsBehaviour* stack = Screen().Popups();
    if (stack == nullptr || !stack->DogsPopup)
        return;
    stack->ShowPopup(*stack->DogsPopup, true).SetDataFromHUD(newDog);
}

}  // namespace Tavlin
