#pragma once

#include <string>
#include <vector>

#include "model/EntityInstanceData.h"
#include "model/ItemInstanceData.h"

namespace Tavlin {

// A store offer: what one purchase of the store product Id grants. Rebuilt on start and load.
struct Offer {
    std::string Id;
    std::vector<ItemInstanceData> Items;       // Id = item type, Value = amount
    std::vector<EntityInstanceData> Entities;  // DefId and Rarity; InstanceId unused
};

}  // namespace Tavlin
