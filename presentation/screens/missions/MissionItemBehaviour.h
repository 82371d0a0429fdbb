#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/screens/common/VideoButtonLock.h"

namespace Engine {
class RectTransform;
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BaseButtonBehaviour;
class IconRewardBehaviour;
class MissionIconDogBehaviour;
class MissionInstanceData;
class MissionSpeedupPopupBehaviour;

// One row of the missions popup. Shows one of three states: offered (fee, slots, start and skip),
// running (progress bar with the remaining time, speed-up) or finished (collect). The row keeps only
// the mission's instance id and looks the mission up in the player state whenever it needs it, since the
// model's mission list may move its records.
class MissionItemBehaviour : public BaseBehaviour {
public:
    static constexpr const char* SkipCaption = "Skip";
    static constexpr const char* NoVideoCaption = "No video";
    Engine::Ref<Engine::TextLabel> Name;
    Engine::Ref<Engine::TextLabel> Duration;
    std::shared_ptr<const Engine::ObjectTemplate> RewardIconTemplate;
    Engine::Ref<Engine::RectTransform> RewardsContent;
    Engine::Ref<BaseButtonBehaviour> StartMissionButton;
    Engine::Ref<BaseButtonBehaviour> SkipMissionButton;
    Engine::Ref<BaseButtonBehaviour> SpeedupMissionButton;
    std::shared_ptr<const Engine::ObjectTemplate> MissionDogIconTemplate;
    Engine::Ref<Engine::RectTransform> DogsContent;
    Engine::Ref<Engine::TextLabel> MissionFee;
    Engine::Ref<Engine::Slider> DurationSlider;
    Engine::Ref<Engine::TextLabel> DurationSliderText;
    Engine::Ref<BaseButtonBehaviour> CollectButton;
    Engine::Ref<MissionSpeedupPopupBehaviour> MissionSpeedupPopup;
    // Shown while the mission is not running: the duration and the fee (layout only).
    Engine::Ref<Engine::SceneObject> StartInfo;

    // Shows the mission with this instance id.
    void SetData(int missionInstanceId);
    void Refresh();
    void RefreshButtons();

    void OnClickedStartMission();
    void OnClickedSkipMission();
    void OnClickedCollect();
    void OnClickedSpeedup();

    int MissionInstanceId() const { return _missionInstanceId; }
    // The mission shown; nullptr once it left the player state.
    MissionInstanceData* Mission() const;
    const std::vector<Engine::Ref<MissionIconDogBehaviour>>& MissionDogs() const { return _missionDogs; }
    const std::vector<Engine::Ref<IconRewardBehaviour>>& MissionRewards() const { return _missionRewards; }

protected:
    void RegisterEvents() override;
    void Update() override;

private:
    void OnRequirementEntityChanged(const EventMissionRequirementEntityChanged& evt);
    void OnMissionFinished(const EventMissionFinished& evt);
    void RebuildRewards(const MissionInstanceData& mission);
    void RebuildSlots(const MissionInstanceData& mission);

    void RefreshSkipVideo();

    int _missionInstanceId = 0;
    // The skip button waits for a video: locked and labelled "No video" while none is ready.
    VideoButtonLock _skipVideo;
    std::vector<Engine::Ref<IconRewardBehaviour>> _missionRewards;
    std::vector<Engine::Ref<MissionIconDogBehaviour>> _missionDogs;
};

}  // namespace Tavlin
