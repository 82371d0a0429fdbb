#pragma once

// The ten table classes. Each keeps its loaded rows in Data; the extra array named after the JSON root
// key only receives a parsed file and stays empty in a loaded table.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/DefinitionBase.h"
#include "definitions/DefinitionRows.h"

namespace Tavlin {

// Dogs that can be owned.
class DefinitionDogs : public DefinitionBase<StructDog> {
public:
    std::vector<StructDog> Dogs;
};

// Production table levels.
class DefinitionTables : public DefinitionBase<StructTable> {
public:
    std::vector<StructTable> Tables;

    // The first row of table tableId at level level; nullptr past the last level.
    const StructTable* GetByLevel(int tableId, int level) const;
};

// Table unlock prices.
class DefinitionTablesUnlock : public DefinitionBase<StructTablesUnlock> {
public:
    std::vector<StructTablesUnlock> TablesUnlock;
};

// Item kinds.
class DefinitionItems : public DefinitionBase<StructItem> {
public:
    std::vector<StructItem> Items;
};

// Player levels.
class DefinitionPlayerLevels : public DefinitionBase<StructPlayerLevel> {
public:
    std::vector<StructPlayerLevel> PlayerLevels;
};

// Named integer constants.
class DefinitionConstants : public DefinitionBase<StructConstant> {
public:
    std::vector<StructConstant> Constants;
};

// Mission difficulty pools.
class DefinitionMissionsPool : public DefinitionBase<StructMissionsPool> {
public:
    std::vector<StructMissionsPool> MissionsPool;

    // The first row whose Pool equals difficulty (a pool number); the row's range is not consulted.
    const StructMissionsPool* GetByDifficulty(int difficulty) const;
};

// Mission templates.
class DefinitionMissionsDifficulty : public DefinitionBase<StructMissionsDifficulty> {
public:
    std::vector<StructMissionsDifficulty> MissionsDifficulty;
};

// Texts by category.
class DefinitionLoca : public DefinitionBase<StructLoca> {
public:
    std::vector<StructLoca> Loca;

    // One text drawn uniformly (engine shared random) from the rows of this exact category; nothing when
    // the category has no rows.
    std::optional<std::string> GetRandomLoca(std::string_view category) const;
};

// Rocket progress rewards (carried, unread by the rules).
class DefinitionRocketProgressRewards : public DefinitionBase<StructRocketProgressRewards> {
public:
    std::vector<StructRocketProgressRewards> RocketProgressRewards;
};

}  // namespace Tavlin
