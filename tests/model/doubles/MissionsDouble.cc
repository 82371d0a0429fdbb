// Stand-in for rules whose source is not in the tree yet; linked only while it is missing (see
// CMakeLists.txt).
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"

namespace Tavlin {

// Replaces the player's missions with one built here, and finishes a mission by calling its Finish
// before EventMissionFinished goes out, so handlers run after the change. The event carries the
// instance id, not the Id.
void PlayerModel::GenerateTutorialMission() {
    PlayerSessionData& data = _playerData->SessionData;
    data.MissionInstances.clear();
    MissionInstanceData mission;
    mission.InstanceId = _playerData->GetNextInstanceId();
    mission.Id = 1;
    mission.MissionName = "Looking for master";
    mission.MissionInstanceRequirements.push_back({_playerData->GetNextInstanceId(), "", 1, 0});
    mission.MissionInstanceRewards.push_back({_playerData->GetNextInstanceId(), 2, 1, 0, 1});
    mission.MissionInstanceRewards.push_back({_playerData->GetNextInstanceId(), 0, 0, 3, 50});
    mission.MissionInstanceRewards.push_back({_playerData->GetNextInstanceId(), 0, 0, 5, 10});
    mission.MissionInstanceRewards.push_back({_playerData->GetNextInstanceId(), 0, 0, 4, 50});
    // push_back stores a copy, so Init has to come first for its changes to reach the stored
    // mission.
    mission.Init();
    data.MissionInstances.push_back(mission);
    // Points at the instance id drawn above, not at the fixed Id 1.
    data.TutorialMissionId = mission.InstanceId;
    SaveProgress = true;
}
void PlayerModel::GenerateMissions(int, bool) {}
void PlayerModel::FinishMission(MissionInstanceData& mission) {
    mission.Finish();
    Raise(EventMissionFinished{{}, mission.InstanceId});
}

}  // namespace Tavlin
