/*
 * Shows the player's balance of one item type in a label. The text is set when the game context is
 * ready and again on each change event for that type.
 */
#include "presentation/screens/HUDItemBehaviour.h"

#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void HUDItemBehaviour::RegisterEvents() {
    _itemValueChanged = Context().GameModel->GetEventAggregator().Subscribe(
        Corvane::EventHandler<EventItemValueChanged>(this, &HUDItemBehaviour::OnItemValueChanged));
}

void HUDItemBehaviour::UnregisterEvents() {
    _itemValueChanged.Reset();
}

void HUDItemBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    // The event comes for other item types too, so those are filtered out here.
    if (evt.ItemType == ItemType)
        Refresh();
}

void HUDItemBehaviour::Refresh() {
    // The balance is read from the model, not taken from the event, so the first Refresh and later
    // ones share one path.
    const int value = Context().GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType).Value;
    if (Engine::TextLabel* label = Value.Get())
        TextFit::SetText(*label, NumberFormatter::ToFormattedString(value));
}

}  // namespace Tavlin
