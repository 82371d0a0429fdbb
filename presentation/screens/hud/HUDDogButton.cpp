#include "presentation/screens/hud/HUDDogButton.h"

#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"

namespace Tavlin {

void HUDDogButton::RegisterEvents() {
    _entityAdded = Context().GameModel->GetEventAggregator().Subscribe(
        Corvane::EventHandler<EventEntityAdded>(this, &HUDDogButton::OnEntityAdded));
}

void HUDDogButton::UnregisterEvents() {
    _entityAdded.Reset();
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
    _instanceId = 0;
    Refresh();
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack == nullptr || !stack->DogsPopup)
        return;
    stack->ShowPopup(*stack->DogsPopup, true).SetDataFromHUD(newDog);
}

}  // namespace Tavlin
