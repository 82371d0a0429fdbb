#include "presentation/screens/hud/HUDMissionButton.h"

#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void HUDMissionButton::RegisterEvents() {
    Corvane::EventAggregator& events = Context().GameModel->GetEventAggregator();
    _missionFinished = events.Subscribe(
        Corvane::EventHandler<EventMissionFinished>(this, &HUDMissionButton::OnMissionFinished));
    _missionCollected = events.Subscribe(
        Corvane::EventHandler<EventMissionCollected>(this, &HUDMissionButton::OnMissionCollected));
}

void HUDMissionButton::UnregisterEvents() {
    _missionFinished.Reset();
    _missionCollected.Reset();
}

void HUDMissionButton::OnMissionFinished(const EventMissionFinished&) {
    Refresh();
}

void HUDMissionButton::OnMissionCollected(const EventMissionCollected&) {
    Refresh();
}

void HUDMissionButton::Refresh() {
    SetMark(MissionCompleted, Context().GameModel->GetPlayerModel().HasUnclaimedFinishedMission());
}

}  // namespace Tavlin
