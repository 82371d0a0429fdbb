#pragma once

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace Tavlin {

class IconProfessionBehaviour;

// The small dog icon: a mission requirement slot (the dog in it, or the wanted profession and
// rarity), or a dog of a definition shown in rewards and offers.
class IconDogBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Image> DogHead;
    Engine::Ref<IconProfessionBehaviour> IconProfession;
    Engine::Ref<Engine::SceneObject> Stars1;
    Engine::Ref<Engine::SceneObject> Stars2;
    Engine::Ref<Engine::SceneObject> Stars3;
    Engine::Ref<Engine::SceneObject> Selected;
    // Set in the scene; not driven here.
    Engine::Ref<Engine::SceneObject> Fill;
    Engine::Ref<Engine::SceneObject> TutorialArrow;

    int MissionRequirementInstanceId() const { return _missionRequirementInstanceId; }
    int MissionInstanceId() const { return _missionInstanceId; }

    // A requirement slot of a mission.
    void SetData(int missionInstanceId, int missionRequirementInstanceId);
    // A dog of a definition that the player does not own (rewards, offers).
    void SetDataOffer(int defId, int rarity);
    void Refresh();
    // A tap on the slot: opens the dogs popup over the missions popup to choose the slot's dog.
    void OnClickedFill();

private:
    void ShowStars(int rarity);

    int _missionInstanceId = 0;
    int _missionRequirementInstanceId = 0;
};

}  // namespace Tavlin
