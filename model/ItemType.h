#pragma once

#include <string_view>

namespace Tavlin {

// The countable things a player owns. The values are also the ids of the item records and of the
// Items definition rows.
enum class ItemType : int { Gems = 1, Coins = 2, XP = 3, RocketParts = 4, TableNails = 5 };

// The enumerator's name ("Gems" ... "TableNails"); throws std::out_of_range for any other value.
std::string_view ItemTypeName(ItemType type);

}  // namespace Tavlin
