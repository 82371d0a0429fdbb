/*
 * Finds a card's dog definition by id, yielding nullptr without a dogs table.
 */
#include "model/DogCardInstanceData.h"

#include "definitions/GameDefinitions.h"

namespace Tavlin {

const StructDog* DogCardInstanceData::DefData() const {
    const auto& dogs = GameDefinitions::Singleton().Dogs;
    return dogs ? dogs->GetById(DogId) : nullptr;
}

}  // namespace Tavlin
