#pragma once

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Tavlin {

class BaseButtonBehaviour;
class IconDogBehaviour;

// One requirement slot of a mission row: the dog icon (tapping it opens the dog chooser for this slot)
// and a button that takes the dog out again while the mission has not started.
class MissionIconDogBehaviour : public BaseBehaviour {
public:
    Engine::Ref<IconDogBehaviour> IconDog;
    Engine::Ref<BaseButtonBehaviour> BaseButton;

    void SetData(int missionInstanceId, int missionRequirementInstanceId);
    void Refresh();
    // Nothing while the mission runs.
    void OnClickedRemoveFromMission();

    int MissionInstanceId() const { return _missionInstanceId; }
    int MissionRequirementInstanceId() const { return _missionRequirementInstanceId; }

private:
    int _missionInstanceId = 0;
    int _missionRequirementInstanceId = 0;
};

}  // namespace Tavlin
