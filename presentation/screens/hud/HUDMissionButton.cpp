/*
 * Shows the completed mark according to the player model, asking again at start and whenever a
 * mission is finished or collected.
 */
#include "presentation/screens/hud/HUDMissionButton.h"

#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void HUDMissionButton::RegisterEvents() {
    Listen(&HUDMissionButton::OnMissionFinished);
    Listen(&HUDMissionButton::OnMissionCollected);
}

void HUDMissionButton::OnMissionFinished(const EventMissionFinished&) {
    Refresh();
}

void HUDMissionButton::OnMissionCollected(const EventMissionCollected&) {
    Refresh();
}

void HUDMissionButton::Refresh() {
    // Asked afresh instead of switched off on collecting, since another finished mission may still
    // be waiting.
    SetMark(MissionCompleted, Screen().Player().HasUnclaimedFinishedMission());
}

}  // namespace Tavlin
