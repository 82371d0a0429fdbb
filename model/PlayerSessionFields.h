#pragma once

// The members of every save record, by their JSON names, in declaration order (which is the order of
// the file). VisitFields(record, visitor) calls visitor(name, field) for each member; the save writer,
// the save reader, the save check and the model driver's JSON all walk these lists, so a member is
// named once. Works on const and non-const records alike.

#include <array>
#include <string_view>
#include <type_traits>

#include "model/PlayerSessionData.h"

namespace Tavlin {

template <typename T, typename Record>
concept SaveRecordOf = std::is_same_v<std::remove_const_t<T>, Record>;

template <SaveRecordOf<EntityInstanceData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("InstanceId", row.InstanceId);
    visit("DefId", row.DefId);
    visit("Rarity", row.Rarity);
}

template <SaveRecordOf<MissionInstanceRequirementData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("InstanceId", row.InstanceId);
    visit("ProfessionType", row.ProfessionType);
    visit("Rarity", row.Rarity);
    visit("DogInstanceId", row.DogInstanceId);
}

template <SaveRecordOf<MissionInstanceRewardData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("InstanceId", row.InstanceId);
    visit("EntityDefId", row.EntityDefId);
    visit("EntityRarity", row.EntityRarity);
    visit("ItemType", row.ItemType);
    visit("Value", row.Value);
}

template <SaveRecordOf<MissionInstanceData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("Id", row.Id);
    visit("InstanceId", row.InstanceId);
    visit("MissionName", row.MissionName);
    visit("StartTime", row.StartTime);
    visit("MissionInstanceRequirements", row.MissionInstanceRequirements);
    visit("MissionInstanceRewards", row.MissionInstanceRewards);
    visit("Finished", row.Finished);
}

template <SaveRecordOf<ItemInstanceData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("Id", row.Id);
    visit("Value", row.Value);
}

template <SaveRecordOf<TableInstanceData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("TableId", row.TableId);
    visit("Level", row.Level);
    visit("ProductionStart", row.ProductionStart);
    visit("Unlocked", row.Unlocked);
    visit("EntityInstanceId", row.EntityInstanceId);
    visit("Finished", row.Finished);
}

template <SaveRecordOf<DogCardInstanceData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("DogId", row.DogId);
    visit("Rarity", row.Rarity);
    visit("Value", row.Value);
}

template <SaveRecordOf<PlayerSessionData> Record, typename Visitor>
void VisitFields(Record& row, Visitor&& visit) {
    visit("PlayerId", row.PlayerId);
    visit("Level", row.Level);
    visit("InstanceCounter", row.InstanceCounter);
    visit("RocketProgress", row.RocketProgress);
    visit("EntityInstances", row.EntityInstances);
    visit("MissionInstances", row.MissionInstances);
    visit("ItemInstances", row.ItemInstances);
    visit("TableInstances", row.TableInstances);
    visit("DogCardInstances", row.DogCardInstances);
    visit("TutorialStepActive", row.TutorialStepActive);
    visit("TutorialStepsDone", row.TutorialStepsDone);
    visit("TutorialFinished", row.TutorialFinished);
    visit("TutorialMissionId", row.TutorialMissionId);
    visit("Sounds", row.Sounds);
}

// Members that saves of earlier versions of the game lack; a save without them is not suspect. Every
// other member of the lists above is written by every version and its absence means damage.
inline constexpr std::array<std::string_view, 1> LaterSaveMembers = {"Sounds"};

}  // namespace Tavlin
