#pragma once

#include <string>
#include <vector>

#include "model/PlayerSessionData.h"

namespace Tavlin {

// Values no version of the game writes into a save, each by its member path and what is wrong with it:
// levels and rarities below 1, negative counters, ids, times and rocket progress, item ids that are
// no item type, more than one record of an item or table, a step done twice, times that are not
// finite. (Negative balances are reachable: some commands spend without checking.)
class SaveFileCheck {
public:
    static std::vector<std::string> ImpossibleValues(const PlayerSessionData& data);
};

}  // namespace Tavlin
