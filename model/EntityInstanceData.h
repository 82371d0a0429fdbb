#pragma once

#include "definitions/DefinitionRows.h"
#include "model/ProfessionType.h"

namespace Tavlin {

// The highest rarity a dog reaches; upgrades stop there.
inline constexpr int MaxDogRarity = 3;

// One dog the player owns.
struct EntityInstanceData {
    int InstanceId = 0;
    int DefId = 0;   // Id of its StructDog row
    int Rarity = 0;  // 1 to 3

    // The Dogs row with Id == DefId, looked up anew on every call; nullptr when the row is missing.
    const StructDog* DefData() const;

    // Skill1 counts at every rarity, Skill2 from rarity 2, Skill3 at rarity 3; exact, case-sensitive
    // names. A dog without a definition row has no profession.
    bool HasProfession(ProfessionType professionType) const;
};

}  // namespace Tavlin
