#include "presentation/screens/hud/HUDRocketButton.h"

#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void HUDRocketButton::RegisterEvents() {
    _itemValueChanged = Context().GameModel->GetEventAggregator().Subscribe(
        Corvane::EventHandler<EventItemValueChanged>(this, &HUDRocketButton::OnItemValueChanged));
}

void HUDRocketButton::UnregisterEvents() {
    _itemValueChanged.Reset();
}

// Any item: the parts are re-read whatever changed.
void HUDRocketButton::OnItemValueChanged(const EventItemValueChanged&) {
    Refresh();
}

void HUDRocketButton::Refresh() {
    const int parts = Context().GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType::RocketParts).Value;
    SetMark(Checked, parts > 0);
}

}  // namespace Tavlin
