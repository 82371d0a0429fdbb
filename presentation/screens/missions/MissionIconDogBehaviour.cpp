/*
 * Keeps one requirement slot of a mission row in step with the player state. SetData stores the
 * two ids and hands them on to the dog icon, Refresh decides whether the remove button shows, and
 * a click on that button empties the slot through the player model. Only ids are kept, so the
 * mission and its requirement are looked up anew on each call.
 */
#include "presentation/screens/missions/MissionIconDogBehaviour.h"

#include "engine/core/SceneObject.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"

namespace Tavlin {

void MissionIconDogBehaviour::SetData(int missionInstanceId, int missionRequirementInstanceId) {
    _missionInstanceId = missionInstanceId;
    _missionRequirementInstanceId = missionRequirementInstanceId;
    if (IconDogBehaviour* icon = IconDog.Get())
        icon->SetData(missionInstanceId, missionRequirementInstanceId);
    Refresh();
}

void MissionIconDogBehaviour::Refresh() {
    PlayerData& player = Screen().Player().GetPlayer();
    MissionInstanceData* mission = player.GetMission(_missionInstanceId);
    const MissionInstanceRequirementData* requirement =
        mission != nullptr ? mission->GetRequirement(_missionRequirementInstanceId) : nullptr;
    if (requirement == nullptr)
        return;
    // The icon first: it repairs a slot whose dog the player no longer owns.
    if (IconDogBehaviour* icon = IconDog.Get())
        icon->Refresh();
    // A dog instance id of 0 means an empty slot, which has nothing to remove.
    if (BaseButtonBehaviour* remove = BaseButton.Get())
        remove->GetSceneObject().SetActive(requirement->DogInstanceId != 0);
}

void MissionIconDogBehaviour::OnClickedRemoveFromMission() {
    PlayerModel& model = Screen().Player();
    const MissionInstanceData* mission = model.GetPlayer().GetMission(_missionInstanceId);
    // An end time above 0 means the mission was started, and from then on its slots are frozen.
    if (mission == nullptr || mission->EndTime() > 0)
        return;
    model.CommandRemoveEntityFromMission(_missionInstanceId, _missionRequirementInstanceId);
    Refresh();
}

}  // namespace Tavlin
