#pragma once

#include "definitions/DefinitionRows.h"

namespace Tavlin {

// A dog card. No rule creates them; the list is carried through the save file.
struct DogCardInstanceData {
    int DogId = 0;
    int Rarity = 0;
    int Value = 0;

    // The Dogs row with Id == DogId; nullptr when missing.
    const StructDog* DefData() const;
};

}  // namespace Tavlin
