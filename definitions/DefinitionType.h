#pragma once

#include <array>
#include <string_view>

namespace Tavlin {

// The ten definition tables; the values are fixed and give the loading order.
enum class DefinitionType {
    Dogs = 0,
    Tables = 1,
    TablesUnlock = 2,
    Items = 3,
    PlayerLevels = 4,
    Constants = 5,
    MissionsPool = 6,
    MissionsDifficulty = 7,
    Loca = 8,
    RocketProgressRewards = 9,
};

inline constexpr int DefinitionTypeCount = 10;

// Every table kind in ascending value order.
inline constexpr std::array<DefinitionType, DefinitionTypeCount> AllDefinitionTypes = {
    DefinitionType::Dogs,         DefinitionType::Tables,
    DefinitionType::TablesUnlock, DefinitionType::Items,
    DefinitionType::PlayerLevels, DefinitionType::Constants,
    DefinitionType::MissionsPool, DefinitionType::MissionsDifficulty,
    DefinitionType::Loca,         DefinitionType::RocketProgressRewards,
};

// The kind's name: its resource name after "Definitions/", its JSON root key and its sheet name.
// Throws std::out_of_range (naming "definition") for a value outside 0 to 9.
std::string_view DefinitionTypeName(DefinitionType definition);

}  // namespace Tavlin
