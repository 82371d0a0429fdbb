/*
 * Fills a small dog icon from one of two sources: a mission's requirement slot, read from the
 * player's data, or a dog definition. SetData stores the slot's ids and Refresh reads the slot
 * again through them, so Refresh can be repeated after the mission changes. SetDataOffer draws
 * straight from the definition and drops the ids. A tap goes from OnClickedFill to the dogs popup,
 * which receives the same two ids.
 */
#include "presentation/screens/dogs/IconDogBehaviour.h"

#include "definitions/GameDefinitions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogGraphics.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void ShowHead(const Engine::Ref<Engine::Image>& head, const StructDog* dog) {
    Engine::Image* image = head.Get();
    if (image == nullptr)
        return;
    auto sprite = DogGraphics::IconSprite(dog);
    image->SetSprite(sprite);
    // A dog without its picture leaves the slot empty rather than showing a blank plate.
    image->GetSceneObject().SetActive(sprite != nullptr);
}

}  // namespace

void IconDogBehaviour::SetData(int missionInstanceId, int missionRequirementInstanceId) {
    _missionInstanceId = missionInstanceId;
    _missionRequirementInstanceId = missionRequirementInstanceId;
    Refresh();
}

// Exactly one star object is lit for a rarity of 1 to 3: rarity 2 shows Stars2 alone. Any other
// value, such as the 0 that Refresh passes for a missing slot, hides all three.
void IconDogBehaviour::ShowStars(int rarity) {
    SetActive(Stars1, rarity == 1);
    SetActive(Stars2, rarity == 2);
    SetActive(Stars3, rarity == 3);
}

void IconDogBehaviour::Refresh() {
    PlayerData& player = Screen().Player().GetPlayer();
    MissionInstanceData* mission = player.GetMission(_missionInstanceId);
    MissionInstanceRequirementData* requirement =
        mission != nullptr ? mission->GetRequirement(_missionRequirementInstanceId) : nullptr;
    // The icon may be reused, so a slot that cannot be found must clear whatever was drawn before.
    if (requirement == nullptr) {
        ShowStars(0);
        if (IconProfessionBehaviour* profession = IconProfession.Get())
            profession->GetSceneObject().SetActive(false);
        SetActive(Selected, false);
        if (Engine::Image* head = DogHead.Get())
            head->GetSceneObject().SetActive(false);
        return;
    }
    ShowStars(requirement->Rarity);
    if (IconProfessionBehaviour* profession = IconProfession.Get()) {
        // Only the hiding is done here; in the other case SetData switches the symbol's object on
        // or off itself.
        if (requirement->ProfessionType.empty())
            profession->GetSceneObject().SetActive(false);
        else
            profession->SetData(ParseProfession(requirement->ProfessionType));
    }
    // DogInstanceId 0 means a free slot, so no lookup is made. The requirement points into the
    // player's data, and a change to it below is a change to the mission itself.
    EntityInstanceData* dog =
        requirement->DogInstanceId != 0 ? player.GetEntity(requirement->DogInstanceId) : nullptr;
    // A slot naming a dog the player no longer owns is mended on the spot.
    if (requirement->DogInstanceId != 0 && dog == nullptr)
        requirement->DogInstanceId = 0;
    SetActive(Selected, dog != nullptr);
    if (dog != nullptr)
        ShowHead(DogHead, dog->DefData());
    else if (Engine::Image* head = DogHead.Get())
        head->GetSceneObject().SetActive(false);
}

void IconDogBehaviour::SetDataOffer(int defId, int rarity) {
    // Forgets the slot shown before, so that a later tap cannot open the popup for it.
    _missionInstanceId = 0;
    _missionRequirementInstanceId = 0;
    ShowStars(rarity);
    const auto& dogs = GameDefinitions::Singleton().Dogs;
    const StructDog* row = dogs ? dogs->GetById(defId) : nullptr;
    // A missing definition gives None, which hides the profession symbol.
    if (IconProfessionBehaviour* profession = IconProfession.Get())
        profession->SetData(row != nullptr ? ParseProfession(row->Skill1) : ProfessionType::None);
    SetActive(Selected, false);
    ShowHead(DogHead, row);
}

void IconDogBehaviour::OnClickedFill() {
    PlayerModel& model = Screen().Player();
    MissionInstanceData* mission = model.GetPlayer().GetMission(_missionInstanceId);
    // Once StartTime is set the slot no longer reacts to taps, so the popup for choosing its dog
    // is not opened from here.
    if (mission == nullptr || mission->StartTime > 0)
        return;
    TutorialScreenRules::Complete(model, TutorialAction::TapMissionSlot);
    PopupsBehaviour* stack = Screen().Popups();
    // A null stack also gives a null popup, so the single check below covers both.
    DogsPopupBehaviour* popup = stack != nullptr ? stack->DogsPopup.Get() : nullptr;
    if (popup == nullptr)
        return;
    // The popup is shown first and filled afterwards, through what ShowPopup returns.
    stack->ShowPopup(*popup, false).SetDataFromMission(_missionInstanceId, _missionRequirementInstanceId);
}

}  // namespace Tavlin
