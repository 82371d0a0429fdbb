/*
 * Offers two ways to end a running mission early, by video or by gems. SetData opens the panel,
 * prices the gems button and refreshes the video button, which Update then keeps polling. Both
 * ways complete the same tutorial step, send the same model command with a different flag and hide
 * the panel. The video way finishes in a callback, which may come after the panel is gone and so
 * goes through a Ref.
 */
#include "presentation/screens/missions/MissionSpeedupPopupBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/common/LabelFit.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

namespace {

// The placement name of every video the game asks for.
constexpr const char* VideoPlacement = "test";

void CompleteSpeedupStep(PlayerModel& model) {
    TutorialScreenRules::Complete(model, TutorialAction::SpeedUpMission);
}

}  // namespace

void MissionSpeedupPopupBehaviour::SetData(int missionInstanceId) {
    GetSceneObject().SetActive(true);
    _missionInstanceId = missionInstanceId;
    PlayerModel& model = Screen().Player();
    const MissionInstanceData* mission = model.GetPlayer().GetMission(missionInstanceId);
    const StructMissionsDifficulty* definition = mission != nullptr ? mission->DefData() : nullptr;
    // Without a mission or definition the price falls back to 0.
    const int price = definition != nullptr ? definition->speedup_gems_cost : 0;
    if (Engine::TextLabel* gems = GemsText.Get())
        FitLabelText(*gems, NumberFormatter::ToFormattedString(price), 40, 24);
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        // A balance equal to the price is enough: at a price of 5, 4 gems lock the button and 5
        // unlock it.
        if (model.GetPlayer().GetItem(ItemType::Gems).Value < price)
            button->Lock("");
        else
            button->Unlock();
    }
    // Installed on the first SetData only. It finds the panel through a Ref, so it stays valid for
    // each mission shown later.
    if (!_video.OnReason) {
        Engine::Ref<MissionSpeedupPopupBehaviour> self(*this);
        _video.OnReason = [self](const std::string& reason) {
            if (MissionSpeedupPopupBehaviour* panel = self.Get())
                panel->ShowReason(reason);
        };
    }
    _video.Invalidate();
    _video.Refresh(NailsButton.Get(), Screen().Ads());
}

// A video can become ready or run out while the panel is open, so the button is checked again on
// each update.
void MissionSpeedupPopupBehaviour::Update() {
    if (HasContext())
        _video.Refresh(NailsButton.Get(), Screen().Ads());
}

void MissionSpeedupPopupBehaviour::ShowReason(const std::string& videoReason) {
    // An empty reason means nothing locks the video button, and the line goes back to the general
    // hint.
    if (Engine::TextLabel* hint = HintText.Get())
        hint->SetText(videoReason.empty() ? DefaultHint : videoReason);
}

void MissionSpeedupPopupBehaviour::HidePanel() {
    GetSceneObject().SetActive(false);
}

void MissionSpeedupPopupBehaviour::OnClickedSpeedupAd() {
    BaseButtonBehaviour* button = NailsButton.Get();
    if (button == nullptr)
        return;
    IAdManager& ads = Screen().Ads();
    if (!ads.IsRewardedVideoAvailable()) {
        _video.VideoFailed(button);
        return;
    }
    _video.VideoStarted(button);
    // The video ends in a later frame: by then the panel's row may have been rebuilt away.
    Engine::Ref<MissionSpeedupPopupBehaviour> self(*this);
    // The panel may be opened for another mission before the video ends; the copied id keeps the
    // reward with the mission it was watched for.
    const int missionInstanceId = _missionInstanceId;
    ads.ShowRewardedVideo(
        VideoPlacement,
        [self, missionInstanceId] {
            MissionSpeedupPopupBehaviour* panel = self.Get();
            if (panel == nullptr)
                return;
            PlayerModel& model = panel->Screen().Player();
            CompleteSpeedupStep(model);
            panel->_video.VideoRewarded(panel->NailsButton.Get());
            // The flag tells the model how the speed-up is paid: false here for the video, true in
            // the gems handler.
            model.CommandMissionSpeedup(missionInstanceId, false);
            panel->HidePanel();
        },
        [self](const std::string&) {
            if (MissionSpeedupPopupBehaviour* panel = self.Get())
                panel->_video.VideoFailed(panel->NailsButton.Get());
        });
}

void MissionSpeedupPopupBehaviour::OnClickedSpeedupGems() {
    PlayerModel& model = Screen().Player();
    // The balance may have dropped since the panel opened (another popup spent gems): never go below zero.
    const MissionInstanceData* mission = model.GetPlayer().GetMission(_missionInstanceId);
    const StructMissionsDifficulty* definition = mission != nullptr ? mission->DefData() : nullptr;
    // If the mission is gone or the gems fall short, the button is locked and the panel stays
    // open, with no tutorial step completed and no command sent.
    if (mission == nullptr || (definition != nullptr && model.GetPlayer().GetItem(ItemType::Gems).Value <
                                                            definition->speedup_gems_cost)) {
        if (BaseButtonBehaviour* button = GemsButton.Get())
            button->Lock("");
        return;
    }
    CompleteSpeedupStep(model);
    model.CommandMissionSpeedup(_missionInstanceId, true);
    HidePanel();
}

void MissionSpeedupPopupBehaviour::OnClickedClose() {
    HidePanel();
}

}  // namespace Tavlin
