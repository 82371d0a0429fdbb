#include "model/PlayerModel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/base/DeviceIdentifier.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/PlayerSessionJson.h"
#include "model/SaveFileCheck.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

constexpr std::string_view LogTag = "Save";

// Saved records may name definition rows that a data update removed; nothing of the player's is thrown
// away, since the row may come back with the next update. A mission without its template keeps its
// rewards: a finished one can be collected and an offered one skipped, and a running one, which can no
// longer be timed, finishes at once. A table level without a row is kept as saved; the rules give it no
// production or upgrade until the row is there. Dogs and items are kept too, and the rules treat their
// missing rows as no profession and no level check. An instance counter behind the ids in use is moved
// up to them. Returns whether anything was changed.
bool MendDanglingReferences(PlayerSessionData& data,
                            const std::function<void(MissionInstanceData&)>& finish) {
    bool changed = false;
    for (std::size_t index = 0; index < data.MissionInstances.size(); ++index) {
        MissionInstanceData& mission = data.MissionInstances[index];
        if (mission.DefData() != nullptr)
            continue;
        const bool running = mission.StartTime > 0 && !mission.Finished;
        Corvane::Log::Warning("Mission " + std::to_string(mission.InstanceId) +
                                  " names the mission template " + std::to_string(mission.Id) +
                                  ", which no longer exists; it is kept" +
                                  (running ? " and finished now, as it can no longer be timed" : ""),
                              LogTag);
        if (running) {
            finish(mission);
            changed = true;
        }
    }
    for (const TableInstanceData& table : data.TableInstances) {
        if (table.DefData() == nullptr) {
            Corvane::Log::Warning("Table " + std::to_string(table.TableId) +
                                      " has no definition row for level " + std::to_string(table.Level) +
                                      "; it is kept at that level but cannot produce or upgrade",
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
    Engine::DeviceIdentifier::Reading device = Engine::DeviceIdentifier::Read();
    sessionData.PlayerId = std::move(device.Id);
    _deviceIdentifierUnconfirmed = device.Unconfirmed;
    _playerData = std::make_unique<PlayerData>(std::move(sessionData));
    CreateOffers();
}

PlayerModel::~PlayerModel() = default;

std::string PlayerModel::Serialize() const {
    return PlayerSessionJson::Write(_playerData->SessionData);
}

Engine::Result<void> PlayerModel::Deserialize(std::string_view data, SaveReadReport* report) {
    Engine::Result<PlayerSessionData> read = PlayerSessionJson::Read(data, report);
    if (!read)
        return Engine::Failure{read.Error()};  // before anything is replaced
    PlayerSessionData loaded = std::move(read).Value();
    if (report != nullptr)
        report->ImpossibleValues = SaveFileCheck::ImpossibleValues(loaded);
    _playerData->SessionData = std::move(loaded);
    _playerData->InitAfterDeserialize();
    if (MendDanglingReferences(_playerData->SessionData,
                               [this](MissionInstanceData& mission) { FinishMission(mission); }))
        SaveProgress = true;
    CreateOffers();
    return {};
}

void PlayerModel::CreateInitialData() {
    PlayerSessionData& data = _playerData->SessionData;
    data.Level = 1;
    data.TutorialStepActive = std::string(TutorialStepIntro);
    data.Sounds = true;

    AddEntity(EntityInstanceData{_playerData->GetNextInstanceId(), StartingDogDefId, 1});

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
