#pragma once

#include <string>
#include <vector>

#include "definitions/DefinitionRows.h"

namespace Tavlin {

// One dog slot of a mission.
struct MissionInstanceRequirementData {
    int InstanceId = 0;
    std::string ProfessionType;  // ProfessionType name, or empty for any profession
    int Rarity = 0;              // minimum dog rarity
    int DogInstanceId = 0;       // 0 while the slot is empty
};

// One reward of a mission, drawn when the mission was created.
struct MissionInstanceRewardData {
    int InstanceId = 0;
    int EntityDefId = 0;   // non-zero: a dog reward of this StructDog id
    int EntityRarity = 0;  // dog rewards only
    int ItemType = 0;      // item rewards: the ItemType value
    int Value = 0;         // item amount (dog rewards carry the template amount, unused)
};

// One mission on offer, running or finished. EndTime and DefData are derived (rebuilt by Init).
class MissionInstanceData {
public:
    int Id = 0;  // Id of its StructMissionsDifficulty row
    int InstanceId = 0;
    std::string MissionName;
    double StartTime = 0;  // timestamp; 0 while not running and after finishing
    std::vector<MissionInstanceRequirementData> MissionInstanceRequirements;
    std::vector<MissionInstanceRewardData> MissionInstanceRewards;
    bool Finished = false;

    // DefData = the MissionsDifficulty row with this Id; EndTime = StartTime + mission_time_value when
    // StartTime > 0, otherwise EndTime is left as it is.
    void Init();
    // StartTime = current timestamp; EndTime = StartTime + duration (0 without a template row).
    void Start();
    // Both times 0, Finished set.
    void Finish();
    // Every slot holds a dog (true without slots).
    bool CanStart() const;
    // The first slot with this instance id, or nullptr.
    MissionInstanceRequirementData* GetRequirement(int missionRequirementInstanceId);
    const MissionInstanceRequirementData* GetRequirement(int missionRequirementInstanceId) const;

    // Timestamp at which the running mission ends; 0 when not running.
    double EndTime() const { return _endTime; }
    // The template row; nullptr when the definitions have no such row.
    const StructMissionsDifficulty* DefData() const { return _defData; }

private:
    double _endTime = 0;
    const StructMissionsDifficulty* _defData = nullptr;
};

}  // namespace Tavlin
