#pragma once

#include "engine/core/Ref.h"
#include "model/MissionInstanceData.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

// A text-only line for one requirement of a mission ("Profession: …\nRarity: …" and the dog in it).
// No screen of the game builds one; it is kept for debugging layouts.
class MissionRequirementBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::TextLabel> MissionReqText;
    Engine::Ref<Engine::TextLabel> DogName;
    Tavlin::MissionInstanceRequirementData MissionInstanceRequirementData;

    void SetData(int missionInstanceId, const Tavlin::MissionInstanceRequirementData& requirement);
    void Refresh();

private:
    int _missionInstanceId = 0;
};

}  // namespace Tavlin
