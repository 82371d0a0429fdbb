/*
 * Gives the text name of an item type.
 */
#include "model/ItemType.h"

#include <stdexcept>
#include <string>

namespace Tavlin {

std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Gems:
            return "Gems";
        case ItemType::Coins:
            return "Coins";
        case ItemType::XP:
            return "XP";
        case ItemType::RocketParts:
            return "RocketParts";
        case ItemType::TableNails:
            return "TableNails";
    }
    // Reached when a number without an enumerator was cast to ItemType; 0, for example, throws
    // here.
    throw std::out_of_range("ItemType value " + std::to_string(static_cast<int>(type)) + " is out of range");
}

}  // namespace Tavlin
