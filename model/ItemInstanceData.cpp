/*
 * Finds an item's definition row; the result is also nullptr without an Items table.
 */
#include "model/ItemInstanceData.h"

#include "definitions/GameDefinitions.h"

namespace Tavlin {

const StructItem* ItemInstanceData::DefData() const {
    const auto& items = GameDefinitions::Singleton().Items;
    return items ? items->GetById(Id) : nullptr;
}

}  // namespace Tavlin
