#include "model/PlayerModel.h"

#include <algorithm>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/base/DeviceIdentifier.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/PlayerSessionJson.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Save";

// The highest level below level that table tableId has a row for, or 0.
int HighestLevelBelow(int tableId, int level) {
    const auto& tables = GameDefinitions::Singleton().Tables;
    int best = 0;
    if (!tables)
        return best;
    for (const StructTable& row : tables->Data) {
        if (row.TableId == tableId && row.Level < level && row.Level > best)
            best = row.Level;
    }
    return best;
}

// Saved records may name definition rows that a data update removed. Missions without their template
// cannot run or be collected, so they are dropped; a table level without a row falls back to the
// highest level that still has one; dogs and items are kept (nothing of the player's is thrown away)
// and the rules treat their missing rows as no profession and no level check. An instance counter
// behind the ids in use is moved up to them. Returns whether anything was changed.
bool MendDanglingReferences(PlayerSessionData& data) {
    bool changed = false;
    const auto removed = std::erase_if(data.MissionInstances, [](const MissionInstanceData& mission) {
        if (mission.DefData() != nullptr)
            return false;
        Corvane::Log::Warning("Mission " + std::to_string(mission.InstanceId) +
                                  " names the mission template " + std::to_string(mission.Id) +
                                  ", which no longer exists; the mission was removed",
                              LogTag);
        return true;
    });
    changed = changed || removed > 0;
    for (TableInstanceData& table : data.TableInstances) {
        if (table.DefData() != nullptr)
            continue;
        const int fallback = HighestLevelBelow(table.TableId, table.Level);
        if (fallback > 0) {
            Corvane::Log::Warning("Table " + std::to_string(table.TableId) +
                                      " has no definition row for level " + std::to_string(table.Level) +
                                      "; it continues at level " + std::to_string(fallback),
                                  LogTag);
            table.Level = fallback;
            table.Init();
            changed = true;
        } else {
            Corvane::Log::Warning("Table " + std::to_string(table.TableId) + " at level " +
                                      std::to_string(table.Level) +
                                      " has no definition row; it is kept but cannot produce or upgrade",
                                  LogTag);
        }
    }
    for (const EntityInstanceData& dog : data.EntityInstances) {
        if (dog.DefData() == nullptr) {
            Corvane::Log::Warning("Dog " + std::to_string(dog.InstanceId) + " names the dog definition " +
                                      std::to_string(dog.DefId) +
                                      ", which does not exist; it is kept without professions",
                                  LogTag);
        }
    }
    for (const ItemInstanceData& item : data.ItemInstances) {
        if (item.DefData() == nullptr) {
            Corvane::Log::Warning(
                "Item balance " + std::to_string(item.Id) + " has no item definition; it is kept", LogTag);
        }
    }
    // Ids are never handed out twice; a counter behind the ids in use (an edited save, or one without
    // the member) would give a new dog or slot the id of an existing one.
    int highestId = 0;
    for (const EntityInstanceData& dog : data.EntityInstances)
        highestId = std::max(highestId, dog.InstanceId);
    for (const MissionInstanceData& mission : data.MissionInstances) {
        highestId = std::max(highestId, mission.InstanceId);
        for (const MissionInstanceRequirementData& slot : mission.MissionInstanceRequirements)
            highestId = std::max(highestId, slot.InstanceId);
        for (const MissionInstanceRewardData& reward : mission.MissionInstanceRewards)
            highestId = std::max(highestId, reward.InstanceId);
    }
    if (data.InstanceCounter < highestId) {
        Corvane::Log::Warning("The instance counter " + std::to_string(data.InstanceCounter) +
                                  " is behind the id " + std::to_string(highestId) +
                                  " in use; it continues from there",
                              LogTag);
        data.InstanceCounter = highestId;
        changed = true;
    }
    const auto& levels = GameDefinitions::Singleton().PlayerLevels;
    if (!levels || levels->GetById(data.Level) == nullptr) {
        Corvane::Log::Warning("Player level " + std::to_string(data.Level) + " has no definition row",
                              LogTag);
    }
    return changed;
}

}  // namespace

PlayerModel::PlayerModel(GameModelContext& modelContext)
    : ModelBase(modelContext), LastTutorial(TutorialStepMissonRocket2) {
    PlayerSessionData sessionData;
    sessionData.PlayerId = Engine::DeviceIdentifier::Get();
    _playerData = std::make_unique<PlayerData>(std::move(sessionData));
    CreateOffers();
}

PlayerModel::~PlayerModel() = default;

std::string PlayerModel::Serialize() const {
    return PlayerSessionJson::Write(_playerData->SessionData);
}

void PlayerModel::Deserialize(std::string_view data) {
    PlayerSessionData loaded = PlayerSessionJson::Read(data);  // throws before anything is replaced
    _playerData->SessionData = std::move(loaded);
    _playerData->InitAfterDeserialize();
    if (MendDanglingReferences(_playerData->SessionData))
        SaveProgress = true;
    CreateOffers();
}

void PlayerModel::CreateInitialData() {
    PlayerSessionData& data = _playerData->SessionData;
    data.Level = 1;
    data.TutorialStepActive = std::string(TutorialStepIntro);
    data.Sounds = true;

    AddEntity(EntityInstanceData{_playerData->GetNextInstanceId(), 1, 1});

    TableInstanceData firstTable;
    firstTable.TableId = 1;
    firstTable.Level = 1;
    firstTable.Unlocked = true;
    firstTable.Init();

    AddItem(ItemType::Coins, 200);
    AddItem(ItemType::Gems, 30);

    GenerateTutorialMission();

    data.TableInstances.push_back(firstTable);
}

PlayerData& PlayerModel::GetPlayer() {
    return *_playerData;
}

std::string PlayerModel::GetPlayerId() const {
    return _playerData->SessionData.PlayerId;
}

void PlayerModel::DevCommandReset() {
    PlayerSessionData sessionData;
    sessionData.PlayerId = Engine::DeviceIdentifier::Get();
    _playerData = std::make_unique<PlayerData>(std::move(sessionData));
    CreateInitialData();
}

void PlayerModel::Update() {
    const double now = TimeUtils::CurrentTimestamp();
    auto& tables = _playerData->SessionData.TableInstances;
    // Indices, not iterators: a listener may still append a record while the walk raises events.
    for (std::size_t index = 0; index < tables.size(); ++index) {
        TableInstanceData& table = tables[index];
        if (table.ProductionEnd() > 0 && now >= table.ProductionEnd())
            FinishTableProduction(table);
    }
    auto& missions = _playerData->SessionData.MissionInstances;
    for (std::size_t index = 0; index < missions.size(); ++index) {
        MissionInstanceData& mission = missions[index];
        if (mission.EndTime() > 0 && now >= mission.EndTime())
            FinishMission(mission);
    }
}

}  // namespace Tavlin
