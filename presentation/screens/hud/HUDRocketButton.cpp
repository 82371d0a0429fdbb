/*
 * Shows the mark while the rocket parts balance is above 0, read from the player model at start
 * and on each item change, so no count is kept here.
 */
#include "presentation/screens/hud/HUDRocketButton.h"

#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void HUDRocketButton::RegisterEvents() {
    Listen(&HUDRocketButton::OnItemValueChanged);
}

// Any item: the parts are re-read whatever changed.
void HUDRocketButton::OnItemValueChanged(const EventItemValueChanged&) {
    Refresh();
}

void HUDRocketButton::Refresh() {
    const int parts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
    SetMark(Checked, parts > 0);
}

}  // namespace Tavlin
