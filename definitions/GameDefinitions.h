#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "definitions/DefinitionType.h"
#include "definitions/Definitions.h"

namespace Tavlin {

// The ten definition tables of the game. The process-wide instance (Singleton) is what the rules and
// screens read; other instances are used by the data checker and by tests.
// A field is empty until its table has been loaded. Tables are read-only once stored.
class GameDefinitions {
public:
    std::shared_ptr<const DefinitionDogs> Dogs;
    std::shared_ptr<const DefinitionTables> Tables;
    std::shared_ptr<const DefinitionTablesUnlock> TablesUnlock;
    std::shared_ptr<const DefinitionItems> Items;
    std::shared_ptr<const DefinitionPlayerLevels> PlayerLevels;
    std::shared_ptr<const DefinitionConstants> Constants;
    std::shared_ptr<const DefinitionMissionsDifficulty> MissionsDifficulty;
    std::shared_ptr<const DefinitionMissionsPool> MissionsPool;
    std::shared_ptr<const DefinitionLoca> Loca;
    std::shared_ptr<const DefinitionRocketProgressRewards> RocketProgressRewards;

    GameDefinitions() = default;
    GameDefinitions(const GameDefinitions&) = delete;
    GameDefinitions& operator=(const GameDefinitions&) = delete;

    // The process-wide instance, created on first use and kept for the life of the process.
    static GameDefinitions& Singleton();

    // Parses one table and stores it, replacing the table loaded before.
    // Throws std::out_of_range ("definition") for a kind outside 0 to 9 and DefinitionLoadError for text
    // that is not a table of that kind; nothing is stored then.
    void LoadFromJSON(DefinitionType definition, std::string_view jsonData);

    // Loads all ten tables from the resources "Definitions/<name>" in ascending kind order.
    // All ten are read and parsed before any is stored, so a failure (DefinitionLoadError) keeps every
    // table as it was.
    void LoadFromResources();

    // Starts ten web requests, one per table, and returns at once. Each answer is stored when it arrives
    // (delivered by the HTTP client's per-frame pump); a failed request or an answer that is not a valid
    // table falls back to the table's resource. finished (may be empty) runs once, after the tenth table.
    // Settings come from DefinitionsWebSettings; the answers arrive through Engine::HttpClient::Shared(),
    // so this object must live until they have (the Singleton always does).
    void LoadFromWeb(std::function<void()> finished);

    // Fills def.Data with the rows of data whose Id is 1 or more, in order, calls Init and returns def.
    template <typename T, typename U>
    static std::shared_ptr<T> Process(std::shared_ptr<T> def, const std::vector<U>& data) {
        std::vector<U> kept;
        kept.reserve(data.size());
        for (const U& row : data) {
            if (row.Id >= 1)
                kept.push_back(row);
        }
        def->Data = std::move(kept);
        def->Init();
        return def;
    }

private:
    friend class GameDefinitionsStore;

    // Tables replaced by a later load; kept alive so that row references held by the model stay valid.
    std::vector<std::shared_ptr<const void>> _replaced;
};

}  // namespace Tavlin
