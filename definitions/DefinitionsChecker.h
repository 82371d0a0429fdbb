#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tavlin {

class GameDefinitions;

// One broken requirement of the definition data.
struct DefinitionProblem {
    std::string File;          // e.g. "Dogs.json"
    std::optional<int> RowId;  // the row's Id, when the problem belongs to a row
    std::string Column;        // the member name, empty for file- or table-level problems
    std::string Reason;

    // "Dogs.json, row 3, column Skill2: reason"
    std::string ToString() const;
};

// Checks definition data against everything the game's rules rely on: every table present and valid
// JSON with its root key, the required rows, list columns that fit their key columns, amounts and
// chances that parse, reward keys and professions that exist, table levels without gaps, pools that
// select missions, and a last player level that cannot be passed.
class DefinitionsChecker {
public:
    // Loads the ten tables from a folder (files named like the resources: "<Table>.json", ".txt",
    // ".bytes" or no extension) and checks them. An empty result means the data is good.
    static std::vector<DefinitionProblem> Check(const std::filesystem::path& directory);

    // Checks tables that are already loaded; a table that is not loaded is a problem.
    static std::vector<DefinitionProblem> Check(const GameDefinitions& definitions);
};

}  // namespace Tavlin
