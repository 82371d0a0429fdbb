/*
 * Keeps the clock and the dog slots of one mission. Start takes the duration from the row that
 * Init looked up, so without an earlier Init the mission ends at the moment it starts. Finish
 * clears both times, which is why a later Init leaves the end time alone.
 */
#include "model/MissionInstanceData.h"

#include <algorithm>

#include "definitions/GameDefinitions.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

void MissionInstanceData::Init() {
    const auto& templates = GameDefinitions::Singleton().MissionsDifficulty;
    _defData = templates ? templates->GetById(Id) : nullptr;
    if (StartTime > 0) {
        // A StartTime of 1000 and a mission_time_value of 60 give 1060.
        _endTime = StartTime + (_defData != nullptr ? _defData->mission_time_value : 0);
    }
}

void MissionInstanceData::Start() {
    StartTime = TimeUtils::CurrentTimestamp();
    _endTime = StartTime + (_defData != nullptr ? _defData->mission_time_value : 0);
}

void MissionInstanceData::Finish() {
    _endTime = 0;
    StartTime = 0;
    Finished = true;
}

bool MissionInstanceData::CanStart() const {
    return std::ranges::all_of(MissionInstanceRequirements, [](const MissionInstanceRequirementData& slot) {
        return slot.DogInstanceId != 0;
    });
}

MissionInstanceRequirementData* MissionInstanceData::GetRequirement(int missionRequirementInstanceId) {
    for (MissionInstanceRequirementData& slot : MissionInstanceRequirements) {
        if (slot.InstanceId == missionRequirementInstanceId)
            return &slot;
    }
    return nullptr;
}

const MissionInstanceRequirementData* MissionInstanceData::GetRequirement(
    int missionRequirementInstanceId) const {
    // Casting const away is harmless because the other overload only searches and changes nothing.
    return const_cast<MissionInstanceData*>(this)->GetRequirement(missionRequirementInstanceId);
}

}  // namespace Tavlin
