#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/DogCardInstanceData.h"
#include "model/EntityInstanceData.h"
#include "model/ItemInstanceData.h"
#include "model/MissionInstanceData.h"
#include "model/TableInstanceData.h"

namespace Tavlin {

// Everything the game remembers about one player; written whole to the save file, members in this
// order. Item and table records are created by lookups at any moment (also from event listeners), so
// they live in deques: appending never moves the records a caller holds.
struct PlayerSessionData {
    std::string PlayerId;  // names the save file
    int Level = 0;
    int InstanceCounter = 0;  // last instance id handed out
    int RocketProgress = 0;
    std::vector<EntityInstanceData> EntityInstances;
    std::vector<MissionInstanceData> MissionInstances;
    std::deque<ItemInstanceData> ItemInstances;
    std::deque<TableInstanceData> TableInstances;
    std::vector<DogCardInstanceData> DogCardInstances;
    std::string TutorialStepActive;  // empty when no step is shown
    std::vector<std::string> TutorialStepsDone;
    bool TutorialFinished = false;
    int TutorialMissionId = 0;
    bool Sounds = false;
};

}  // namespace Tavlin
