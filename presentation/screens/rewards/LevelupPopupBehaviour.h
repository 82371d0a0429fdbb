#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/MissionInstanceData.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class LayoutGroup;
class ObjectTemplate;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class IconRewardBehaviour;

// The rewards popup, used three times by the popup stack: a level-up, a collected mission and a bought
// offer. It lists what the model has already granted as icons; claiming grants nothing and closes it.
class LevelupPopupBehaviour : public BasePopupBehaviour {
public:
    static constexpr const char* LevelUpTitle = "LEVEL UP !";
    static constexpr const char* MissionTitle = "MISSION COMPLETED !";
    static constexpr const char* OfferTitle = "OFFER REWARDS !";

    // A template whose root carries an IconRewardBehaviour.
    std::shared_ptr<const Engine::ObjectTemplate> RewardIconTemplate;
    Engine::Ref<Engine::LayoutGroup> RewardsContent;
    Engine::Ref<Engine::TextLabel> HeaderText;

    // The dogs the level-up granted first, then the level's item rewards (its dog entries arrive as
    // those dogs).
    void SetData(int level, const std::vector<int>& dogInstancesId);
    void SetDataMissionRewards(const MissionInstanceData& missionInstanceData);
    void SetDataOffers(const std::string& offerId);
    void OnClickedClaimed() { HideSelf(); }
    // Shown over whatever popup is open, so it draws above it.
    void Show() override;

    // The icons shown now, in order.
    std::vector<IconRewardBehaviour*> Rewards() const;

private:
    void SetHeader(const char* title);
    void ClearRewards();
    IconRewardBehaviour* AddReward();
    void LayOut();

    std::vector<Engine::Ref<IconRewardBehaviour>> _rewards;
};

}  // namespace Tavlin
