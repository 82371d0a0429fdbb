#include "definitions/DefinitionsChecker.h"

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "definitions/DefinitionLoadError.h"
#include "definitions/GameDefinitions.h"
#include "definitions/ListColumns.h"

namespace Tavlin {

namespace {

// A player level's XP at least this large cannot be collected, so nobody levels past the last row.
constexpr int LastLevelXpCap = 1000000000;
// Upper limit for the rarity a mission slot may ask for; a slot value of 0 or less counts as no
// slot.
constexpr int HighestRarity = 3;

// The name shown in a problem ends in .json even when ReadTableFile found the table under another
// extension.
std::string FileOf(DefinitionType kind) {
    return std::string(DefinitionTypeName(kind)) + ".json";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// None is put in front by hand, then the names from ProfessionTypeNames follow, giving the list of
// accepted values for a message.
std::string ProfessionList() {
    std::string text = "None";
    for (const std::string_view name : ProfessionTypeNames)
        text += ", " + std::string(name);
    return text;
}

// Gathers problems in the order they are added. Take moves the list out, so it belongs at the very
// end of a check.
class Report {
public:
    // Pass nullopt as rowId for a problem of the whole table and an empty column when no member is
    // to blame; ToString leaves those parts out.
    void Add(DefinitionType kind, std::optional<int> rowId, std::string column, std::string reason) {
        _problems.push_back({FileOf(kind), rowId, std::move(column), std::move(reason)});
    }
    void Add(DefinitionProblem problem) { _problems.push_back(std::move(problem)); }
    std::vector<DefinitionProblem> Take() { return std::move(_problems); }

private:
    std::vector<DefinitionProblem> _problems;
};

// Columns the file's rows lack: their fields hold 0 or an empty text that nobody wrote.
template <typename Table>
void CheckAbsentColumns(Report& report, DefinitionType kind, const Table& table) {
    for (const DefinitionAbsentColumn& absent : table.AbsentColumns) {
        const std::string where = "row at position " + std::to_string(absent.Position);
        if (!absent.RowId) {
            report.Add(kind, std::nullopt, absent.Column,
                       "the " + where + " has no Id, so it would be dropped");
            continue;
        }
        report.Add(kind, absent.RowId, absent.Column,
                   "missing (" + where + "); it would read as " + (absent.Number ? "0" : "an empty text"));
    }
}

// Reports each repeat but not the first row with an Id: three rows with Id 4 give two problems.
// Works for any table whose Data rows have an Id.
template <typename Table>
void CheckUniqueIds(Report& report, DefinitionType kind, const Table& table) {
    std::set<int> seen;
    for (const auto& row : table.Data) {
        if (!seen.insert(row.Id).second) {
            report.Add(kind, row.Id, "Id", "duplicate Id; lookups only ever find the first row with it");
        }
    }
}

// Zero passes, so a free price or an empty yield is valid data.
void CheckNonNegative(Report& report, DefinitionType kind, int rowId, const char* column, int value) {
    if (value < 0)
        report.Add(kind, rowId, column, "must not be negative, found " + std::to_string(value));
}

// A value or chance column against its key column: long enough, and every entry used parses.
void CheckListColumn(Report& report, DefinitionType kind, int rowId, const char* column,
                     const std::string& text, std::size_t keyCount, const char* keyColumn, bool chances) {
    // Entries pair with keys by position. With three keys and the text "5,x" there are two
    // problems: the column is too short, and entry 2 is not a whole number.
    const std::vector<std::string> entries = SplitListColumn(text);
    if (entries.size() < keyCount) {
        report.Add(kind, rowId, column,
                   "has " + std::to_string(entries.size()) + " entries but " + keyColumn + " has " +
                       std::to_string(keyCount));
    }
    // The smaller count keeps the index inside entries and leaves surplus entries unparsed: with
    // two keys, a third entry may hold anything.
    for (std::size_t i = 0; i < std::min(entries.size(), keyCount); ++i) {
        const bool ok =
            chances ? ParseListChance(entries[i]).has_value() : ParseListAmount(entries[i]).has_value();
        if (!ok) {
            report.Add(kind, rowId, column,
                       "entry " + std::to_string(i + 1) + " " + Quoted(entries[i]) +
                           (chances ? " is not a number (use \".\" as the decimal point)"
                                    : " is not a whole number"));
        }
    }
}

void CheckDogs(Report& report, const DefinitionDogs& dogs) {
    const auto kind = DefinitionType::Dogs;
    if (dogs.Data.empty())
        report.Add(kind, std::nullopt, "", "the table has no rows");
    // The missing Id is passed as the row, although no such row exists. An empty table therefore
    // yields eight problems, one for the table and seven for the Ids.
    for (int id = 1; id <= 7; ++id) {
        if (dogs.GetById(id) == nullptr) {
            report.Add(kind, id, "Id",
                       "a dog with this Id is required (the starting dog, the tutorial dog and the offer "
                       "dogs are 1 to 7)");
        }
    }
    CheckUniqueIds(report, kind, dogs);
    for (const StructDog& dog : dogs.Data) {
        if (dog.Name.empty())
            report.Add(kind, dog.Id, "Name", "the name is empty");
        if (dog.Graphics.empty())
            report.Add(kind, dog.Id, "Graphics", "the graphics name is empty");
        // Pairing each column name with a pointer to its text lets one loop test all three skills
        // and name the right column, without copying the strings.
        const std::pair<const char*, const std::string*> skills[] = {
            {"Skill1", &dog.Skill1}, {"Skill2", &dog.Skill2}, {"Skill3", &dog.Skill3}};
        for (const auto& [column, skill] : skills) {
            if (!ProfessionTypeFromName(*skill)) {
                report.Add(kind, dog.Id, column,
                           Quoted(*skill) + " is not a profession (" + ProfessionList() + ")");
            }
        }
        // The message above lists None among the accepted names, so the first skill needs this
        // separate test; the other two skills have none.
        if (dog.Skill1 == "None")
            report.Add(kind, dog.Id, "Skill1", "the first profession must not be None");
    }
}

void CheckTables(Report& report, const DefinitionTables& tables, const DefinitionTablesUnlock& unlock) {
    const auto kind = DefinitionType::Tables;
    // Ordered maps let the gap search below walk the levels upwards, whatever order the rows have
    // in the table.
    std::map<int, std::map<int, int>> levels;  // table id -> level -> row id
    CheckUniqueIds(report, kind, tables);
    for (const StructTable& row : tables.Data) {
        if (row.TableId < 1)
            report.Add(kind, row.Id, "TableId", "must be 1 or more");
        if (row.Level < 1)
            report.Add(kind, row.Id, "Level", "must be 1 or more");
        // emplace does not overwrite, so the map keeps the Id of the first row for a level, the
        // same row that GetByLevel finds. TableId and Level are recorded even if they were just
        // reported as too low.
        if (!levels[row.TableId].emplace(row.Level, row.Id).second) {
            report.Add(kind, row.Id, "Level",
                       "table " + std::to_string(row.TableId) + " already has a row for level " +
                           std::to_string(row.Level) + "; only the first is used");
        }
        if (row.ProdTime < 1)
            report.Add(kind, row.Id, "ProdTime", "a production run must take at least 1 second");
        CheckNonNegative(report, kind, row.Id, "ProdAmount", row.ProdAmount);
        CheckNonNegative(report, kind, row.Id, "UpgradeNailsCost", row.UpgradeNailsCost);
        CheckNonNegative(report, kind, row.Id, "UpgradeGemCost", row.UpgradeGemCost);
        CheckNonNegative(report, kind, row.Id, "SpeedupGemsCost", row.SpeedupGemsCost);
    }
    if (tables.GetByLevel(1, 1) == nullptr) {
        report.Add(kind, std::nullopt, "", "table 1 needs a row for level 1 (every player starts with it)");
    }
    // Runs after all rows are collected, since a gap is only known then. For levels 1, 2 and 5,
    // expected is 3 on reaching 5, so row 5 is reported as lacking level 3; expected then becomes
    // 6. Each gap gives one problem that names its first missing level.
    for (const auto& [tableId, rows] : levels) {
        long long expected = 1;  // wide, so that a row at the largest level cannot overflow it
        for (const auto& [level, rowId] : rows) {
            // Levels below 1 were reported in the row loop; without this skip a level 0 would also
            // count as a gap, because expected starts at 1.
            if (level < 1)
                continue;
            if (level != expected) {
                report.Add(kind, rowId, "Level",
                           "table " + std::to_string(tableId) + " has no row for level " +
                               std::to_string(expected) + " before level " + std::to_string(level));
            }
            expected = static_cast<long long>(level) + 1;
        }
        // Table 1 is exempt because every player starts with it and nobody has to unlock it. The
        // problem goes to the TablesUnlock file, where the row has to be added, and carries no row
        // Id.
        if (tableId > 1 && unlock.GetById(tableId) == nullptr) {
            report.Add(DefinitionType::TablesUnlock, std::nullopt, "Id",
                       "table " + std::to_string(tableId) + " has levels but no unlock row with Id " +
                           std::to_string(tableId));
        }
    }
    CheckUniqueIds(report, DefinitionType::TablesUnlock, unlock);
    for (const StructTablesUnlock& row : unlock.Data) {
        CheckNonNegative(report, DefinitionType::TablesUnlock, row.Id, "UnlockPriceNails",
                         row.UnlockPriceNails);
        CheckNonNegative(report, DefinitionType::TablesUnlock, row.Id, "UnlockPriceGems",
                         row.UnlockPriceGems);
        // The reverse of the test above: an unlock row must lead to a table that can start at
        // level 1. The row's Id serves as the table number in both directions.
        if (tables.GetByLevel(row.Id, 1) == nullptr) {
            report.Add(
                DefinitionType::TablesUnlock, row.Id, "Id",
                "unlocks table " + std::to_string(row.Id) + ", which has no level-1 row in Tables.json");
        }
    }
}

void CheckItems(Report& report, const DefinitionItems& items) {
    const auto kind = DefinitionType::Items;
    // The required Ids come from ItemTypeNames, so an item type added there needs a row here as
    // well.
    for (const auto& [name, value] : ItemTypeNames) {
        if (items.GetById(value) == nullptr) {
            report.Add(kind, value, "Id",
                       "the item " + std::string(name) + " needs a row with Id " + std::to_string(value));
        }
    }
    // The comparison is exact, so "xp" is reported too. If row 3 is absent, the name test is
    // passed over.
    if (const StructItem* xp = items.GetById(3); xp != nullptr && xp->Name != "XP") {
        report.Add(
            kind, 3, "Name",
            "the XP row must be named exactly \"XP\" (levelling depends on it), found " + Quoted(xp->Name));
    }
    CheckUniqueIds(report, kind, items);
}

// Whether the pool selects at least one mission template.
bool PoolSelectsTemplate(const StructMissionsPool& pool, const DefinitionMissionsDifficulty& templates) {
    // Both ends count: a pool from 2 to 4 accepts difficulties 2, 3 and 4. A pool whose minimum is
    // above its maximum matches nothing and gives false.
    for (const StructMissionsDifficulty& row : templates.Data) {
        if (row.Difficulty >= pool.DifficultyMin && row.Difficulty <= pool.DifficultyMax)
            return true;
    }
    return false;
}

// Reports pools used by levels that select no template; returns the ids of the pool rows reported.
std::set<int> CheckPlayerLevels(Report& report, const DefinitionPlayerLevels& levels,
                                const DefinitionMissionsPool& pools,
                                const DefinitionMissionsDifficulty& templates) {
    const auto kind = DefinitionType::PlayerLevels;
    if (levels.GetById(1) == nullptr)
        report.Add(kind, 1, "Id", "level 1 is required (every player starts there)");
    CheckUniqueIds(report, kind, levels);
    // The set sorts the level numbers and drops duplicates, which the gap search relies on;
    // duplicates have been reported by CheckUniqueIds.
    std::set<int> ids;
    for (const StructPlayerLevel& row : levels.Data)
        ids.insert(row.Id);
    // With no levels this is 0, since rbegin of an empty set must not be dereferenced. The lookup
    // for the last level then finds no row and its XP test is skipped.
    const int highest = ids.empty() ? 0 : *ids.rbegin();
    // One message per gap, so that a stray huge Id costs one line and no long walk.
    long long expected = 1;
    for (const int id : ids) {
        // With levels 1, 2 and 6, expected is 3 on reaching 6, and one problem on Id 3 says that
        // levels 3 to 5 are missing. With 1, 2 and 4 the text uses the singular form. Casting
        // expected back to int loses nothing, as it is below id here.
        if (id > expected) {
            const std::string first = std::to_string(expected);
            report.Add(
                kind, static_cast<int>(expected), "Id",
                (id - 1 == expected ? "level " + first + " is missing"
                                    : "levels " + first + " to " + std::to_string(id - 1) + " are missing") +
                    " below level " + std::to_string(highest));
        }
        // The widening comes before the addition, because adding 1 to the largest int would
        // overflow.
        expected = static_cast<long long>(id) + 1;
    }
    if (const StructPlayerLevel* last = levels.GetById(highest);
        last != nullptr && last->XP < LastLevelXpCap) {
        report.Add(kind, highest, "XP",
                   "the last level needs an XP of at least " + std::to_string(LastLevelXpCap) +
                       " so that nobody levels past the last row");
    }
    // Holds the Ids of pools already reported as selecting nothing. If levels 4 and 5 share such a
    // pool, only the level whose row comes first is named.
    std::set<int> reportedPools;
    for (const StructPlayerLevel& row : levels.Data) {
        if (row.XP < 1)
            report.Add(kind, row.Id, "XP", "must be 1 or more");
        // DifficultyPool is matched against Pool, not against the pool row's Id; the Id only
        // identifies the row in problems and in reportedPools. In the branch below, the template
        // test comes before the insert, so a pool that does select a template never enters the
        // set.
        const StructMissionsPool* pool = pools.GetByDifficulty(row.DifficultyPool);
        if (pool == nullptr) {
            report.Add(kind, row.Id, "DifficultyPool",
                       "no MissionsPool row has Pool " + std::to_string(row.DifficultyPool));
        } else if (!PoolSelectsTemplate(*pool, templates) && reportedPools.insert(pool->Id).second) {
            report.Add(DefinitionType::MissionsPool, pool->Id, "DifficultyMin",
                       "the range " + std::to_string(pool->DifficultyMin) + " to " +
                           std::to_string(pool->DifficultyMax) + " selects no mission template, but level " +
                           std::to_string(row.Id) + " uses this pool");
        }
        // The skip also leaves lvl_up_reward_value unchecked, so amounts without any keys raise no
        // problem.
        if (row.lvl_up_reward.empty())
            continue;  // no reward at this level
        const std::vector<std::string> keys = SplitListColumn(row.lvl_up_reward);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (ReadLevelRewardKey(keys[i]).Kind == LevelRewardKind::None) {
                report.Add(kind, row.Id, "lvl_up_reward",
                           "entry " + std::to_string(i + 1) + " " + Quoted(keys[i]) +
                               " grants nothing (level rewards are Coins, Gems and DogRarity keys)");
            }
        }
        // Keys reported in the loop above still count towards the length, so that each amount
        // stays opposite its own key.
        CheckListColumn(report, kind, row.Id, "lvl_up_reward_value", row.lvl_up_reward_value, keys.size(),
                        "lvl_up_reward", false);
    }
    return reportedPools;
}

// A missing constant is reported for the whole table, since there is no row to name; a value below
// 1 is reported on its row.
void CheckConstants(Report& report, const DefinitionConstants& constants) {
    for (const char* key : {"ShopRandomDogGems", "RocketParts"}) {
        const StructConstant* row = constants.GetById(key);
        if (row == nullptr) {
            report.Add(DefinitionType::Constants, std::nullopt, "IdString",
                       std::string("the constant ") + key + " is required");
        } else if (row->Value < 1) {
            report.Add(DefinitionType::Constants, row->Id, "Value",
                       std::string("the constant ") + key + " must be 1 or more");
        }
    }
}

void CheckMissions(Report& report, const DefinitionMissionsPool& pools,
                   const DefinitionMissionsDifficulty& templates, const std::set<int>& reportedPools) {
    // Goes through every pool, including those no level uses, which CheckPlayerLevels does not
    // look at.
    for (const StructMissionsPool& pool : pools.Data) {
        // Tested first and without regard to reportedPools, so a reversed range is named as the
        // cause even if a level already led to a report that the pool selects nothing.
        if (pool.DifficultyMin > pool.DifficultyMax) {
            report.Add(DefinitionType::MissionsPool, pool.Id, "DifficultyMax", "is below DifficultyMin");
        } else if (!reportedPools.contains(pool.Id) && !PoolSelectsTemplate(pool, templates)) {
            report.Add(DefinitionType::MissionsPool, pool.Id, "DifficultyMin",
                       "the range " + std::to_string(pool.DifficultyMin) + " to " +
                           std::to_string(pool.DifficultyMax) + " selects no mission template");
        }
    }
    const auto kind = DefinitionType::MissionsDifficulty;
    if (templates.GetById(1) == nullptr)
        report.Add(kind, 1, "Id", "template 1 is required (the tutorial mission)");
    CheckUniqueIds(report, kind, templates);
    for (const StructMissionsDifficulty& row : templates.Data) {
        const std::pair<const char*, int> slots[] = {
            {"Dog1Rarity", row.Dog1Rarity}, {"Dog2Rarity", row.Dog2Rarity}, {"Dog3Rarity", row.Dog3Rarity}};
        bool anySlot = false;
        for (const auto& [column, rarity] : slots) {
            // One positive rarity is enough: 0, 2, 0 is a valid mission and 0, 0, 0 is not. A
            // rarity of 4 is reported as too high but still counts as a slot, so it does not bring
            // a second problem about missing slots.
            anySlot = anySlot || rarity > 0;
            if (rarity > HighestRarity) {
                report.Add(kind, row.Id, column,
                           "no dog has a rarity above " + std::to_string(HighestRarity));
            }
        }
        if (!anySlot)
            report.Add(kind, row.Id, "Dog1Rarity", "the mission has no dog slot");
        if (row.mission_time_value < 1)
            report.Add(kind, row.Id, "mission_time_value", "a mission must take at least 1 second");
        CheckNonNegative(report, kind, row.Id, "mission_cost_value", row.mission_cost_value);
        CheckNonNegative(report, kind, row.Id, "speedup_gems_cost", row.speedup_gems_cost);

        const std::vector<std::string> keys = SplitListColumn(row.mission_reward);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const MissionRewardKey key = ReadMissionRewardKey(keys[i]);
            // A dog key carries no item type, so an ItemType of 0 is only an error for the other
            // keys.
            if (!key.IsDog && key.ItemType == 0) {
                report.Add(
                    kind, row.Id, "mission_reward",
                    "entry " + std::to_string(i + 1) + " " + Quoted(keys[i]) +
                        " names no item type (Gems, Coins, XP, RocketParts, TableNails) and no DogRarity");
            }
        }
        // Chances are parsed as decimal numbers, amounts in the next call as whole numbers. Both
        // columns are measured against the full key list, including keys just reported.
        CheckListColumn(report, kind, row.Id, "drop_chance", row.drop_chance, keys.size(), "mission_reward",
                        true);
        CheckListColumn(report, kind, row.Id, "mission_reward_value", row.mission_reward_value, keys.size(),
                        "mission_reward", false);
    }
}

// One row of the exact category is enough, so the scan ends at the first; the problem is added
// only if the whole table lacks it.
void CheckLoca(Report& report, const DefinitionLoca& loca) {
    for (const StructLoca& row : loca.Data) {
        if (row.Category == "Mission Names")
            return;
    }
    report.Add(DefinitionType::Loca, std::nullopt, "Category",
               "at least one text of category \"Mission Names\" is required");
}

// Gives the bytes of the first candidate that is a regular file; nullopt when none of the four
// names exists.
std::optional<std::string> ReadTableFile(const std::filesystem::path& directory, DefinitionType kind) {
    // The order sets the priority: if a folder holds both Dogs.json and Dogs.txt, the .json file
    // is read and the other ignored. The last entry stands for a name without extension.
    static constexpr std::array<std::string_view, 4> Extensions = {".json", ".txt", ".bytes", ""};
    for (const std::string_view extension : Extensions) {
        const std::filesystem::path file =
            directory / (std::string(DefinitionTypeName(kind)) + std::string(extension));
        // With an error code the test returns false instead of throwing when a path cannot be
        // examined, and the loop moves on to the next extension.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        // Binary mode hands the text to the parser byte for byte, without newline conversion.
        std::ifstream stream(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (stream.bad())
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace

// Absent parts are left out with their commas, so a table-level problem reads "Dogs.json: the
// table has no rows".
std::string DefinitionProblem::ToString() const {
    std::string text = File;
    if (RowId)
        text += ", row " + std::to_string(*RowId);
    if (!Column.empty())
        text += ", column " + Column;
    return text + ": " + Reason;
}

std::vector<DefinitionProblem> DefinitionsChecker::Check(const std::filesystem::path& directory) {
    std::vector<DefinitionProblem> problems;
    GameDefinitions definitions;
    // A table that fails does not end the loop, so one run shows the load errors of all ten
    // tables, at most one for each.
    for (const DefinitionType kind : AllDefinitionTypes) {
        const auto text = ReadTableFile(directory, kind);
        if (!text) {
            problems.push_back({FileOf(kind), std::nullopt, "",
                                "the file is missing or cannot be read in " + directory.string()});
            continue;
        }
        // Only DefinitionLoadError becomes a problem, keeping the row and column the parser found;
        // other exceptions pass to the caller.
        try {
            definitions.LoadFromJSON(kind, *text);
        } catch (const DefinitionLoadError& error) {
            problems.push_back({FileOf(kind), error.RowId, error.Column, error.Reason});
        }
    }
    // Rules across tables only make sense once every table has loaded.
    if (!problems.empty())
        return problems;
    return Check(definitions);
}

std::vector<DefinitionProblem> DefinitionsChecker::Check(const GameDefinitions& d) {
    Report report;
    const std::pair<DefinitionType, bool> loaded[] = {
        {DefinitionType::Dogs, d.Dogs != nullptr},
        {DefinitionType::Tables, d.Tables != nullptr},
        {DefinitionType::TablesUnlock, d.TablesUnlock != nullptr},
        {DefinitionType::Items, d.Items != nullptr},
        {DefinitionType::PlayerLevels, d.PlayerLevels != nullptr},
        {DefinitionType::Constants, d.Constants != nullptr},
        {DefinitionType::MissionsPool, d.MissionsPool != nullptr},
        {DefinitionType::MissionsDifficulty, d.MissionsDifficulty != nullptr},
        {DefinitionType::Loca, d.Loca != nullptr},
        {DefinitionType::RocketProgressRewards, d.RocketProgressRewards != nullptr},
    };
    bool all = true;
    for (const auto& [kind, present] : loaded) {
        if (!present) {
            report.Add(kind, std::nullopt, "", "the table is not loaded");
            all = false;
        }
    }
    if (!all)
        return report.Take();

    CheckAbsentColumns(report, DefinitionType::Dogs, *d.Dogs);
    CheckAbsentColumns(report, DefinitionType::Tables, *d.Tables);
    CheckAbsentColumns(report, DefinitionType::TablesUnlock, *d.TablesUnlock);
    CheckAbsentColumns(report, DefinitionType::Items, *d.Items);
    CheckAbsentColumns(report, DefinitionType::PlayerLevels, *d.PlayerLevels);
    CheckAbsentColumns(report, DefinitionType::Constants, *d.Constants);
    CheckAbsentColumns(report, DefinitionType::MissionsPool, *d.MissionsPool);
    CheckAbsentColumns(report, DefinitionType::MissionsDifficulty, *d.MissionsDifficulty);
    CheckAbsentColumns(report, DefinitionType::Loca, *d.Loca);
    CheckAbsentColumns(report, DefinitionType::RocketProgressRewards, *d.RocketProgressRewards);
    CheckDogs(report, *d.Dogs);
    CheckTables(report, *d.Tables, *d.TablesUnlock);
    CheckItems(report, *d.Items);
    const std::set<int> reportedPools =
        CheckPlayerLevels(report, *d.PlayerLevels, *d.MissionsPool, *d.MissionsDifficulty);
    CheckConstants(report, *d.Constants);
    CheckMissions(report, *d.MissionsPool, *d.MissionsDifficulty, reportedPools);
    CheckLoca(report, *d.Loca);
    return report.Take();
}

}  // namespace Tavlin
