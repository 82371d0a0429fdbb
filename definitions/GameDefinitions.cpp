/*
 * Fills the fields of GameDefinitions from JSON text, either one table at a time or all of them
 * from resources. ParseDefinition turns text into an AnyDefinition, and GameDefinitionsStore then
 * picks the field by the type held inside it. Parsing comes before storing on both paths, so a
 * parse error leaves the fields untouched. A table that gets replaced moves to _replaced and is
 * not released.
 */
#include "definitions/GameDefinitions.h"

#include <array>
#include <string>

#include "definitions/DefinitionLoadError.h"
#include "definitions/DefinitionParser.h"
#include "engine/base/ResourceStore.h"

namespace Tavlin {

// Puts parsed tables into their fields.
class GameDefinitionsStore {
public:
    static void Store(GameDefinitions& definitions, AnyDefinition table) {
        // The type of the held pointer selects the Assign overload. The table is a by-value
        // parameter, so its content can be moved out; a new table type needs its own Assign.
        std::visit([&](auto& parsed) { Assign(definitions, std::move(parsed)); }, table);
    }

private:
    template <typename T>
    static void Replace(GameDefinitions& definitions, std::shared_ptr<const T>& field,
                        std::shared_ptr<const T> table) {
        // The old table is saved before the field is overwritten, and the first load has nothing
        // to save. The list is never trimmed here, so each reload adds the previous table to the
        // memory in use.
        if (field)
            definitions._replaced.push_back(field);
        field = std::move(table);
    }

    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionDogs> t) {
        Replace(d, d.Dogs, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionTables> t) {
        Replace(d, d.Tables, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionTablesUnlock> t) {
        Replace(d, d.TablesUnlock, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionItems> t) {
        Replace(d, d.Items, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionPlayerLevels> t) {
        Replace(d, d.PlayerLevels, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionConstants> t) {
        Replace(d, d.Constants, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionMissionsPool> t) {
        Replace(d, d.MissionsPool, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionMissionsDifficulty> t) {
        Replace(d, d.MissionsDifficulty, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionLoca> t) {
        Replace(d, d.Loca, std::move(t));
    }
    static void Assign(GameDefinitions& d, std::shared_ptr<const DefinitionRocketProgressRewards> t) {
        Replace(d, d.RocketProgressRewards, std::move(t));
    }
};

GameDefinitions& GameDefinitions::Singleton() {
    // Initialisation of a function-local static is thread-safe in C++; later use of the instance
    // has no locking of its own.
    static GameDefinitions instance;
    return instance;
}

void GameDefinitions::LoadFromJSON(DefinitionType definition, std::string_view jsonData) {
    // The parse finishes before Store is entered, so an exception passes to the caller with the
    // old table still in place.
    GameDefinitionsStore::Store(*this, ParseDefinition(definition, jsonData));
}

void GameDefinitions::LoadFromResources() {
    std::vector<AnyDefinition> parsed;
    parsed.reserve(AllDefinitionTypes.size());
    // First pass: read and parse only. If the third text is broken, the two tables already parsed
    // are dropped with the vector.
    for (const DefinitionType kind : AllDefinitionTypes) {
        const std::string name(DefinitionTypeName(kind));
        const auto text = Engine::ResourceStore::LoadText("Definitions/" + name);
        if (!text) {
            throw DefinitionLoadError(name, std::nullopt, "",
                                      "the resource \"Definitions/" + name + "\" was not found below " +
                                          Engine::ResourceStore::Root().string());
        }
        parsed.push_back(ParseDefinition(kind, *text));
    }
    // Second pass: every text has parsed, so the tables can now go into their fields.
    for (AnyDefinition& table : parsed)
        GameDefinitionsStore::Store(*this, std::move(table));
}

}  // namespace Tavlin
