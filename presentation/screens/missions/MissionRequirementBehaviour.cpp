/*
 * Writes one mission requirement into two plain labels, working from its own copy of the
 * requirement, so a later change to the original shows only after SetData is called again.
 */
#include "presentation/screens/missions/MissionRequirementBehaviour.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void MissionRequirementBehaviour::SetData(int missionInstanceId,
                                          const Tavlin::MissionInstanceRequirementData& requirement) {
    _missionInstanceId = missionInstanceId;
    MissionInstanceRequirementData = requirement;
    Refresh();
}

void MissionRequirementBehaviour::Refresh() {
    const std::string& profession = MissionInstanceRequirementData.ProfessionType;
    // An empty profession means that none is demanded: with rarity 3 the text reads "Profession:
    // Any" and "Rarity: 3" on two lines.
    if (Engine::TextLabel* text = MissionReqText.Get())
        text->SetText("Profession: " + (profession.empty() ? std::string("Any") : profession) +
                      "\nRarity: " + std::to_string(MissionInstanceRequirementData.Rarity));
    if (Engine::TextLabel* dogName = DogName.Get()) {
        std::string line = "Dog:";
        // Id 0 leaves the bare "Dog:". A set id whose dog or definition cannot be found gives
        // "Dog: " with no name after it.
        if (MissionInstanceRequirementData.DogInstanceId != 0) {
            PlayerData& player = Screen().Player().GetPlayer();
            const EntityInstanceData* dog = player.GetEntity(MissionInstanceRequirementData.DogInstanceId);
            const StructDog* definition = dog != nullptr ? dog->DefData() : nullptr;
            line = "Dog: " + (definition != nullptr ? definition->Name : std::string());
        }
        dogName->SetText(std::move(line));
    }
}

}  // namespace Tavlin
