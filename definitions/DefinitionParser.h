#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "definitions/DefinitionType.h"
#include "definitions/Definitions.h"

namespace Tavlin {

// One parsed table of any kind.
using AnyDefinition =
    std::variant<std::shared_ptr<const DefinitionDogs>, std::shared_ptr<const DefinitionTables>,
                 std::shared_ptr<const DefinitionTablesUnlock>, std::shared_ptr<const DefinitionItems>,
                 std::shared_ptr<const DefinitionPlayerLevels>, std::shared_ptr<const DefinitionConstants>,
                 std::shared_ptr<const DefinitionMissionsPool>,
                 std::shared_ptr<const DefinitionMissionsDifficulty>, std::shared_ptr<const DefinitionLoca>,
                 std::shared_ptr<const DefinitionRocketProgressRewards>>;

// Parses the JSON text of one table kind into a new table (rows with Id < 1 dropped, Init called).
// Members with other names are ignored; an absent member keeps its empty value and, unless a row may
// leave that column out, is listed in the table's AbsentColumns for the checker to report.
// Throws std::out_of_range ("definition") for a kind outside 0 to 9 and DefinitionLoadError when the text
// is not JSON, is not an object, lacks the root key array, or has a row or member of the wrong type.
AnyDefinition ParseDefinition(DefinitionType definition, std::string_view jsonData);

}  // namespace Tavlin
