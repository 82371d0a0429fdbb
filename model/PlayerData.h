#pragma once

#include "model/ItemType.h"
#include "model/PlayerSessionData.h"

namespace Tavlin {

// The persisted record with its lookups and the instance id counter.
class PlayerData {
public:
    PlayerSessionData SessionData;

    explicit PlayerData(PlayerSessionData sessionData) : SessionData(std::move(sessionData)) {}

    // Adds 1 to InstanceCounter and returns it: ids start at 1 and are never handed out twice. Throws
    // std::overflow_error when the counter is at the int maximum.
    int GetNextInstanceId();
    // Appends the dog (no duplicate check).
    void AddEntity(const EntityInstanceData& entity);
    // The first dog / mission with that instance id, or nullptr.
    EntityInstanceData* GetEntity(int instanceId);
    MissionInstanceData* GetMission(int instanceId);
    // The first item record with that id; appended with Value 0 when missing. Never fails.
    ItemInstanceData& GetItem(int itemId);
    ItemInstanceData& GetItem(ItemType itemType);
    // The first table record with that id; appended locked at level 1 (and Init) when missing.
    TableInstanceData& GetTable(int tableId);
    // Init on every table record, then on every mission record, in list order.
    void InitAfterDeserialize();
};

}  // namespace Tavlin
