/*
 * Turns the JSON text of one definition table into a typed, shared, read-only table.
 * ParseDefinition maps the kind to a name and a table class, and ParseTable checks the shape of
 * the document and walks its rows. For each row a RowReader is passed over the fields by
 * VisitFields, checking types and noting absent columns, before GameDefinitions::Process makes the
 * final table from the rows. The one name serves as root key, as table name in errors and as the
 * key to the rules on optional columns. A malformed value stops the load with a
 * DefinitionLoadError, whereas an absent column is only recorded.
 */
#include "definitions/DefinitionParser.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "definitions/DefinitionFields.h"
#include "definitions/DefinitionLoadError.h"
#include "definitions/GameDefinitions.h"

namespace Tavlin {

namespace {

using nlohmann::json;

// The root-key array of each table class.
std::vector<StructDog>& RootRows(DefinitionDogs& t) {
    // Overload resolution on the table class lets ParseTable reach the differently named vectors
    // through one call. A table class without an overload here does not compile in ParseTable.
    return t.Dogs;
}
std::vector<StructTable>& RootRows(DefinitionTables& t) {
    return t.Tables;
}
std::vector<StructTablesUnlock>& RootRows(DefinitionTablesUnlock& t) {
    return t.TablesUnlock;
}
std::vector<StructItem>& RootRows(DefinitionItems& t) {
    return t.Items;
}
std::vector<StructPlayerLevel>& RootRows(DefinitionPlayerLevels& t) {
    return t.PlayerLevels;
}
std::vector<StructConstant>& RootRows(DefinitionConstants& t) {
    return t.Constants;
}
std::vector<StructMissionsPool>& RootRows(DefinitionMissionsPool& t) {
    return t.MissionsPool;
}
std::vector<StructMissionsDifficulty>& RootRows(DefinitionMissionsDifficulty& t) {
    return t.MissionsDifficulty;
}
std::vector<StructLoca>& RootRows(DefinitionLoca& t) {
    return t.Loca;
}
std::vector<StructRocketProgressRewards>& RootRows(DefinitionRocketProgressRewards& t) {
    return t.RocketProgressRewards;
}

// Columns a row may leave out: the optional text key (the Id stands in for it) and the columns that
// are carried but that no rule or screen reads. Any other absent column is reported.
bool MayBeAbsent(const std::string& table, std::string_view column) {
    if (column == "IdString")
        return true;
    // These exceptions belong to one table each: a missing Icon goes unreported in Items but would
    // be reported in Dogs.
    if (table == "Dogs")
        return column == "Race";
    if (table == "Items")
        return column == "Icon";
    if (table == "TablesUnlock")
        return column == "TableId";
    // For RocketProgressRewards every column may be absent, Id included.
    return table == "RocketProgressRewards";
}

// Reads one row object member by member; a member of the wrong type is a load error. The columns it
// lacks are collected.
class RowReader {
public:
    // The row and the table name are held by reference, so both must outlive the reader. The
    // position counts from 0 here and is raised by one wherever it is shown or stored.
    RowReader(const json& row, const std::string& table, std::size_t position)
        : _row(row), _table(table), _position(position) {}

    void operator()(const char* name, int& field) {
        const auto member = _row.find(name);
        if (member == _row.end()) {
            NoteAbsent(name, true);
            return;
        }
        // The JSON library keeps non-negative integers as unsigned and negative ones as signed
        // 64-bit values, so each is compared in its own type before narrowing. 3000000000 is
        // stored unsigned and rejected here, where a direct get<int>() would convert it without an
        // error. 1.0 is rejected too, because it is stored as a floating-point number.
        const bool fits =
            member->is_number_integer() &&
            (member->is_number_unsigned()
                 ? member->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                 : member->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                       member->get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (!fits)
            Fail(name, "expected a whole number from -2147483648 to 2147483647, found " + Shown(*member));
        field = member->get<int>();
        // Remembered only after the value has passed the check, so an error about Id itself
        // carries no row id and names the row by its position alone.
        if (std::string_view(name) == "Id")
            _id = field;
    }

    void operator()(const char* name, std::string& field) {
        const auto member = _row.find(name);
        if (member == _row.end()) {
            NoteAbsent(name, false);
            return;
        }
        // A null is a present member of the wrong type and fails, while an empty text is accepted
        // and does not count as absent.
        if (!member->is_string())
            Fail(name, "expected a text, found " + Shown(*member));
        field = member->get<std::string>();
    }

    // The absent columns of a row that is kept; of a dropped row only a missing Id (it is why the row
    // is dropped without a word).
    void TakeAbsent(std::vector<DefinitionAbsentColumn>& into, int id) const {
        // A row with Id 0 that lacks two other columns adds nothing. If Id itself is missing, that
        // single column is listed, without a row id but with the position.
        for (const auto& [column, number] : _absent) {
            if (id >= 1 || column == "Id")
                into.push_back({_id, _position + 1, column, number});
        }
    }

private:
    void NoteAbsent(std::string_view name, bool number) {
        if (MayBeAbsent(_table, name))
            return;
        for (const auto& [column, ignored] : _absent) {
            if (column == name)
                return;  // Id is read twice
        }
        _absent.emplace_back(std::string(name), number);
    }

    // Being marked noreturn tells the compiler that the callers' conversions after a failed check
    // are never reached.
    [[noreturn]] void Fail(const char* column, const std::string& reason) const {
        throw DefinitionLoadError(_table, _id, column,
                                  reason + " (row at position " + std::to_string(_position + 1) + ")");
    }

    static std::string Shown(const json& value) {
        // Arrays and objects are named, not printed: printing recurses, and a deeply nested value would
        // exhaust the stack.
        if (value.is_array())
            return "an array";
        if (value.is_object())
            return "an object";
        // The replace handler substitutes bytes that are not valid UTF-8, where the default one
        // would throw from within the error report. Texts keep their quotes, so "12" can be told
        // from the number 12. Longer output is cut to 37 bytes plus the dots, 40 in all.
        std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
        if (text.size() > 40)
            text = text.substr(0, 37) + "...";
        return text;
    }

    const json& _row;
    const std::string& _table;
    std::size_t _position;
    // Empty until Id has been read successfully.
    std::optional<int> _id;
    // Column name, and whether it is an integer column.
    std::vector<std::pair<std::string, bool>> _absent;
};

// Works with two tables: parsed only lends its row vector to be filled, while result collects the
// absent columns and is handed to Process together with those rows. Any throw on the way discards
// both, so no partly read table gets out.
template <typename Table>
std::shared_ptr<const Table> ParseTable(const std::string& name, std::string_view jsonData) {
    json document;
    try {
        document = json::parse(jsonData.begin(), jsonData.end());
    } catch (const json::exception& error) {
        // Besides syntax errors the parser throws out_of_range for numbers too large for a double.
        throw DefinitionLoadError(name, std::nullopt, "", std::string("not valid JSON: ") + error.what());
    }
    if (!document.is_object())
        throw DefinitionLoadError(name, std::nullopt, "", "the file is not a JSON object");
    const auto root = document.find(name);
    if (root == document.end()) {
        throw DefinitionLoadError(name, std::nullopt, "", "the root key \"" + name + "\" is missing");
    }
    if (!root->is_array()) {
        throw DefinitionLoadError(name, std::nullopt, "", "the root key \"" + name + "\" is not an array");
    }

    Table parsed;
    auto result = std::make_shared<Table>();
    auto& rows = RootRows(parsed);
    rows.reserve(root->size());
    for (std::size_t position = 0; position < root->size(); ++position) {
        const json& object = (*root)[position];
        if (!object.is_object()) {
            throw DefinitionLoadError(
                name, std::nullopt, "",
                "the row at position " + std::to_string(position + 1) + " is not an object");
        }
        // A new row for each object, so an absent column keeps its initial value instead of one
        // left over from the row before.
        typename Table::RowType row;
        // Read Id first so that every later error names the row.
        RowReader reader(object, name, position);
        reader("Id", row.Id);
        // Visits Id a second time, which yields the same value.
        VisitFields(row, reader);
        // Must come before the move below, since it needs row.Id to tell a kept row from a dropped
        // one. Rows with Id below 1 are still pushed and are left for Process to remove.
        reader.TakeAbsent(result->AbsentColumns, row.Id);
        rows.push_back(std::move(row));
    }
    return GameDefinitions::Process(std::move(result), rows);
}

}  // namespace

AnyDefinition ParseDefinition(DefinitionType definition, std::string_view jsonData) {
    // A local copy that lives through the whole parse, as the row readers refer to it. An unknown
    // kind already throws in this call.
    const std::string name(DefinitionTypeName(definition));
    switch (definition) {
        case DefinitionType::Dogs:
            return ParseTable<DefinitionDogs>(name, jsonData);
        case DefinitionType::Tables:
            return ParseTable<DefinitionTables>(name, jsonData);
        case DefinitionType::TablesUnlock:
            return ParseTable<DefinitionTablesUnlock>(name, jsonData);
        case DefinitionType::Items:
            return ParseTable<DefinitionItems>(name, jsonData);
        case DefinitionType::PlayerLevels:
            return ParseTable<DefinitionPlayerLevels>(name, jsonData);
        case DefinitionType::Constants:
            return ParseTable<DefinitionConstants>(name, jsonData);
        case DefinitionType::MissionsPool:
            return ParseTable<DefinitionMissionsPool>(name, jsonData);
        case DefinitionType::MissionsDifficulty:
            return ParseTable<DefinitionMissionsDifficulty>(name, jsonData);
        case DefinitionType::Loca:
            return ParseTable<DefinitionLoca>(name, jsonData);
        case DefinitionType::RocketProgressRewards:
            return ParseTable<DefinitionRocketProgressRewards>(name, jsonData);
    }
    // DefinitionTypeName has thrown for an unknown kind before this point, so the line only closes
    // the path on which no case returns.
    throw std::out_of_range("definition");
}

// The names must match the root keys of the JSON files and the table names compared in
// MayBeAbsent. The views point at string literals and so stay valid for the whole run.
std::string_view DefinitionTypeName(DefinitionType definition) {
    // Without a default case, compilers can warn when a new enumerator is not handled.
    switch (definition) {
        case DefinitionType::Dogs:
            return "Dogs";
        case DefinitionType::Tables:
            return "Tables";
        case DefinitionType::TablesUnlock:
            return "TablesUnlock";
        case DefinitionType::Items:
            return "Items";
        case DefinitionType::PlayerLevels:
            return "PlayerLevels";
        case DefinitionType::Constants:
            return "Constants";
        case DefinitionType::MissionsPool:
            return "MissionsPool";
        case DefinitionType::MissionsDifficulty:
            return "MissionsDifficulty";
        case DefinitionType::Loca:
            return "Loca";
        case DefinitionType::RocketProgressRewards:
            return "RocketProgressRewards";
    }
    throw std::out_of_range("definition");
}

}  // namespace Tavlin
