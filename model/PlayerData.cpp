/*
 * Finds and creates the records in the player's SessionData by searching each list in order, so
 * the first match wins. An unknown dog or mission gives nullptr, while an unknown item or table is
 * appended and returned, so those lookups can change the data.
 */
#include "model/PlayerData.h"

#include <limits>
#include <stdexcept>

namespace Tavlin {

int PlayerData::GetNextInstanceId() {
    // Only an edited save gets here; handing out an old id again would mix two records up.
    if (SessionData.InstanceCounter == std::numeric_limits<int>::max())
        throw std::overflow_error("every instance id has been handed out");
    // The counter holds the last id handed out: 41 becomes 42, and 42 is returned. The check above
    // comes first because overflowing an int is undefined.
    return ++SessionData.InstanceCounter;
}

void PlayerData::AddEntity(const EntityInstanceData& entity) {
    SessionData.EntityInstances.push_back(entity);
}

EntityInstanceData* PlayerData::GetEntity(int instanceId) {
    for (EntityInstanceData& entity : SessionData.EntityInstances) {
        if (entity.InstanceId == instanceId)
            return &entity;
    }
    return nullptr;
}

MissionInstanceData* PlayerData::GetMission(int instanceId) {
    for (MissionInstanceData& mission : SessionData.MissionInstances) {
        if (mission.InstanceId == instanceId)
            return &mission;
    }
    return nullptr;
}

ItemInstanceData& PlayerData::GetItem(int itemId) {
    for (ItemInstanceData& item : SessionData.ItemInstances) {
        if (item.Id == itemId)
            return item;
    }
    return SessionData.ItemInstances.emplace_back(ItemInstanceData{itemId, 0});
}

ItemInstanceData& PlayerData::GetItem(ItemType itemType) {
    return GetItem(static_cast<int>(itemType));
}

TableInstanceData& PlayerData::GetTable(int tableId) {
    for (TableInstanceData& table : SessionData.TableInstances) {
        if (table.TableId == tableId)
            return table;
    }
    TableInstanceData& table = SessionData.TableInstances.emplace_back();
    table.TableId = tableId;
    table.Level = 1;
    // Init comes last, once the id and level of the new table are set.
    table.Init();
    return table;
}

// Must follow a load, since a mission's end time and template row are derived again here.
void PlayerData::InitAfterDeserialize() {
    for (TableInstanceData& table : SessionData.TableInstances)
        table.Init();
    for (MissionInstanceData& mission : SessionData.MissionInstances)
        mission.Init();
}

}  // namespace Tavlin
