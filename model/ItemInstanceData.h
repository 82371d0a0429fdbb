#pragma once

#include "definitions/DefinitionRows.h"

namespace Tavlin {

// One item balance; Id is the ItemType value.
struct ItemInstanceData {
    int Id = 0;
    int Value = 0;  // may go below 0 where a command does not check the balance

    // The Items row with this Id; nullptr when the row is missing.
    const StructItem* DefData() const;
};

}  // namespace Tavlin
