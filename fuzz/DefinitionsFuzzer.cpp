// Fuzzes the definition loader (any table kind), the list-column readers and the data checker.
// Input: first byte chooses the table kind, the rest is the table text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "definitions/DefinitionLoadError.h"
#include "definitions/DefinitionsChecker.h"
#include "definitions/GameDefinitions.h"
#include "definitions/ListColumns.h"

namespace {

using namespace Tavlin;

void ReadLists(std::string_view text) {
    for (const std::string& entry : SplitListColumn(text)) {
        (void)ParseListAmount(entry);
        (void)ParseListChance(entry);
        (void)ReadMissionRewardKey(entry);
        (void)ReadLevelRewardKey(entry);
        (void)ProfessionTypeFromName(entry);
    }
}

// Runs the lookups and readers over what was loaded.
void UseTables(const GameDefinitions& definitions, std::string_view key) {
    if (const auto& t = definitions.Dogs)
        (void)t->GetById(key), (void)t->GetById(1);
    if (const auto& t = definitions.Tables)
        (void)t->GetByLevel(1, 1);
    if (const auto& t = definitions.MissionsPool)
        (void)t->GetByDifficulty(1);
    if (const auto& t = definitions.Loca)
        (void)t->GetRandomLoca(key);
    if (const auto& t = definitions.PlayerLevels) {
        for (const auto& row : t->Data)
            ReadLists(row.lvl_up_reward), ReadLists(row.lvl_up_reward_value);
    }
    if (const auto& t = definitions.MissionsDifficulty) {
        for (const auto& row : t->Data) {
            ReadLists(row.mission_reward);
            ReadLists(row.drop_chance);
            ReadLists(row.mission_reward_value);
        }
    }
    if (const auto& t = definitions.Constants)
        (void)t->GetById(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto kind = static_cast<DefinitionType>(data[0] % DefinitionTypeCount);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ReadLists(text);

    // The shipped tables, loaded once and shared, so that the checker's cross-table rules run over the
    // fuzzed table.
    static GameDefinitions& shipped = []() -> GameDefinitions& {
        static GameDefinitions loaded;
        loaded.LoadFromResources();
        return loaded;
    }();
    GameDefinitions definitions;
    definitions.Dogs = shipped.Dogs;
    definitions.Tables = shipped.Tables;
    definitions.TablesUnlock = shipped.TablesUnlock;
    definitions.Items = shipped.Items;
    definitions.PlayerLevels = shipped.PlayerLevels;
    definitions.Constants = shipped.Constants;
    definitions.MissionsDifficulty = shipped.MissionsDifficulty;
    definitions.MissionsPool = shipped.MissionsPool;
    definitions.Loca = shipped.Loca;
    definitions.RocketProgressRewards = shipped.RocketProgressRewards;
    try {
        definitions.LoadFromJSON(kind, text);
    } catch (const DefinitionLoadError&) {
        return 0;
    }
    UseTables(definitions, text.substr(0, 16));
    (void)DefinitionsChecker::Check(definitions);
    return 0;
}
