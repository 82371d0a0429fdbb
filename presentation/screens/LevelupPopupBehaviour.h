#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/MissionInstanceData.h"
#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

// The rewards popup (level-up, mission rewards, bought offers). FIXME(screens): an empty shell until its
// screen is built; it keeps the name, the place in the popup stack and the calls the stack makes on it.
class LevelupPopupBehaviour : public BasePopupBehaviour {
public:
    void SetData(int level, std::vector<int> dogInstancesId) {
        Level = level;
        DogInstancesId = std::move(dogInstancesId);
    }
    void SetDataOffers(std::string offerId) { OfferId = std::move(offerId); }
    void SetDataMissionRewards(const Tavlin::MissionInstanceData& mission) { MissionId = mission.InstanceId; }
    int Level = 0;
    std::vector<int> DogInstancesId;
    std::string OfferId;
    int MissionId = 0;
};

}  // namespace Tavlin
