/*
 * Drives one mission row from a single stored instance id. Refresh does the full pass: it sets the
 * buttons and labels, destroys and rebuilds the reward icons and dog slots, then calls Update for
 * the parts that follow the clock. Update also runs on its own to poll the skip video and move the
 * countdown. Clicks turn into tutorial steps and player model commands, and model events lead back
 * to Refresh when they name this row's mission. The video callbacks can outlive the row, so they
 * reach it through a Ref.
 */
#include "presentation/screens/missions/MissionItemBehaviour.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/common/LabelFit.h"
#include "presentation/screens/missions/MissionIconDogBehaviour.h"
#include "presentation/screens/missions/MissionSpeedupPopupBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "utils/formatting/NumberFormatter.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

// The placement name of every video the game asks for.
constexpr const char* VideoPlacement = "test";

// The Ref may be unset or its target already destroyed; Get then gives nullptr and the call does
// nothing. This lets a row work with a layout that lacks some of the buttons.
template <typename T>
void SetActive(const Engine::Ref<T>& behaviour, bool active) {
    if (T* alive = behaviour.Get())
        alive->GetSceneObject().SetActive(active);
}

// The mission's full length as text, not the time left. A mission without a definition reads as
// zero seconds.
std::string Duration(const MissionInstanceData& mission) {
    const StructMissionsDifficulty* definition = mission.DefData();
    const double seconds = definition != nullptr ? static_cast<double>(definition->mission_time_value) : 0.0;
    return TimeUtils::FormatRemainingTime(seconds, TimeUtils::FormatTimePreset::Standard);
}

}  // namespace

void MissionItemBehaviour::RegisterEvents() {
    Listen(&MissionItemBehaviour::OnRequirementEntityChanged);
    Listen(&MissionItemBehaviour::OnMissionFinished);
}

void MissionItemBehaviour::OnRequirementEntityChanged(const EventMissionRequirementEntityChanged& evt) {
    if (evt.MissionInstanceId != _missionInstanceId)
        return;
    for (const Engine::Ref<MissionIconDogBehaviour>& slot : _missionDogs) {
        MissionIconDogBehaviour* alive = slot.Get();
        if (alive != nullptr && alive->MissionRequirementInstanceId() == evt.MissionRequirementInstanceId)
            alive->Refresh();
    }
    // Start permission depends on the mission as a whole, so a change in one slot refreshes the
    // entire row.
    Refresh();
}

void MissionItemBehaviour::OnMissionFinished(const EventMissionFinished& evt) {
    if (evt.MissionInstanceId == _missionInstanceId)
        Refresh();
}

MissionInstanceData* MissionItemBehaviour::Mission() const {
    // 0 is the id of a row that has not been given a mission yet.
    if (_missionInstanceId == 0)
        return nullptr;
    return Screen().Player().GetPlayer().GetMission(_missionInstanceId);
}

void MissionItemBehaviour::SetData(int missionInstanceId) {
    _missionInstanceId = missionInstanceId;
    Refresh();
}

// Sets the buttons that depend on the mission's state. The last branch leaves the start and skip
// buttons as they are; Refresh turns the start button on afterwards.
void MissionItemBehaviour::RefreshButtons() {
    const MissionInstanceData* mission = Mission();
    if (mission == nullptr)
        return;
    // Finished is tested before the end time, so a finished mission whose end time is still set
    // does not offer a speed-up.
    if (mission->Finished) {
        SetActive(SpeedupMissionButton, false);
        SetActive(StartMissionButton, false);
        SetActive(SkipMissionButton, false);
    } else if (mission->EndTime() > 0) {
        SetActive(SpeedupMissionButton, true);
        SetActive(StartMissionButton, false);
        SetActive(SkipMissionButton, false);
    } else {
        SetActive(SpeedupMissionButton, false);
    }
    // Skipping is taught last: the button waits for the step the tutorial's rules bring it with.
    if (!TutorialScreenRules::Shows(Screen().Player(), TutorialControl::SkipMissionButton))
        SetActive(SkipMissionButton, false);
}

void MissionItemBehaviour::Refresh() {
    MissionInstanceData* mission = Mission();
    if (mission == nullptr)
        return;
    RefreshButtons();
    if (Engine::TextLabel* name = Name.Get())
        FitLabelText(*name, mission->MissionName, 42, 36, 26);
    // The namespace is spelled out because inside the class the field Duration hides the helper of
    // the same name.
    if (Engine::TextLabel* duration = Duration.Get())
        FitLabelText(*duration, Tavlin::Duration(*mission), 34, 22);
    if (Engine::TextLabel* fee = MissionFee.Get()) {
        const StructMissionsDifficulty* definition = mission->DefData();
        FitLabelText(
            *fee,
            NumberFormatter::ToFormattedString(definition != nullptr ? definition->mission_cost_value : 0),
            34, 22);
    }
    RebuildRewards(*mission);
    RebuildSlots(*mission);
    // Rebuilding the slots may have repaired a slot whose dog is gone, so the mission is read again.
    mission = Mission();
    if (mission == nullptr)
        return;

    PlayerModel& model = Screen().Player();
    if (BaseButtonBehaviour* start = StartMissionButton.Get()) {
        if (model.CanStartMission(mission->InstanceId))
            start->Unlock();
        else
            start->Lock("");
    }
    // Once started, the progress bar takes the place of the start button and of the duration and
    // fee block.
    const bool started = mission->StartTime > 0;
    if (Engine::Slider* slider = DurationSlider.Get())
        slider->GetSceneObject().SetActive(started);
    // A mission that is finished but has no start time matches neither branch; the Finished check
    // further down hides its start button.
    if (started)
        SetActive(StartMissionButton, false);
    else if (!mission->Finished)
        SetActive(StartMissionButton, true);
    if (Engine::SceneObject* info = StartInfo.Get())
        info->SetActive(!started);
    SetActive(CollectButton, mission->Finished);
    if (mission->Finished) {
        SetActive(StartMissionButton, false);
        SetActive(SkipMissionButton, false);
    }
    // Called directly so that the countdown and the skip button's lock are right at once instead
    // of one frame later. It comes last because the skip lock is only worked out for a button that
    // is active.
    Update();
}

void MissionItemBehaviour::RebuildRewards(const MissionInstanceData& mission) {
    Engine::World& world = GetWorld();
    for (const Engine::Ref<IconRewardBehaviour>& icon : _missionRewards) {
        if (IconRewardBehaviour* alive = icon.Get())
            world.Destroy(alive->GetSceneObject());
    }
    // Emptied before the template check, so that a row without a template or a parent ends with an
    // empty list rather than with Refs to destroyed icons.
    _missionRewards.clear();
    if (!RewardIconTemplate || !RewardsContent)
        return;
    // Copied first: setting an icon's data may not touch the mission, but the list must not move under us.
    const std::vector<MissionInstanceRewardData> rewards = mission.MissionInstanceRewards;
    for (const MissionInstanceRewardData& reward : rewards) {
        auto& icon =
            world.InstantiateAs<IconRewardBehaviour>(*RewardIconTemplate, &RewardsContent->GetSceneObject());
        _missionRewards.emplace_back(icon);
        // A non-zero definition id marks an entity reward, which also needs its rarity. With id 0
        // the reward is an amount of an item: a Value of 50 then shows as 50 of that ItemType.
        if (reward.EntityDefId != 0)
            icon.SetData(reward.EntityDefId, reward.EntityRarity, reward.Value);
        else
            icon.SetData(static_cast<ItemType>(reward.ItemType), reward.Value);
    }
}

void MissionItemBehaviour::RebuildSlots(const MissionInstanceData& mission) {
    Engine::World& world = GetWorld();
    for (const Engine::Ref<MissionIconDogBehaviour>& slot : _missionDogs) {
        if (MissionIconDogBehaviour* alive = slot.Get())
            world.Destroy(alive->GetSceneObject());
    }
    _missionDogs.clear();
    if (!MissionDogIconTemplate || !DogsContent)
        return;
    // The ids are copied out before any slot is built. Setting a slot's data refreshes its icon,
    // which may repair the requirement in the player state, so the loop that builds the slots must
    // not walk the mission's own list.
    std::vector<int> requirementIds;
    for (const MissionInstanceRequirementData& requirement : mission.MissionInstanceRequirements)
        requirementIds.push_back(requirement.InstanceId);
    const int missionInstanceId = mission.InstanceId;
    for (int requirementId : requirementIds) {
        auto& slot = world.InstantiateAs<MissionIconDogBehaviour>(*MissionDogIconTemplate,
                                                                  &DogsContent->GetSceneObject());
        slot.SetData(missionInstanceId, requirementId);
        _missionDogs.emplace_back(slot);
    }
}

void MissionItemBehaviour::RefreshSkipVideo() {
    BaseButtonBehaviour* skip = SkipMissionButton.Get();
    // A hidden button is left alone. When Refresh shows it again, the Update at its end brings the
    // lock up to date.
    if (skip == nullptr || !HasContext() || !skip->GetSceneObject().ActiveSelf())
        return;
    // The callback is installed once per row. It holds a Ref and not the raw pointer, so a call
    // after the button is destroyed finds nullptr and changes no label.
    if (!_skipVideo.OnReason) {
        Engine::Ref<BaseButtonBehaviour> button(*skip);
        _skipVideo.OnReason = [button](const std::string& reason) {
            BaseButtonBehaviour* alive = button.Get();
            Engine::TextLabel* label =
                alive != nullptr ? alive->GetSceneObject().GetComponentInChildren<Engine::TextLabel>()
                                 : nullptr;
            // The caption's own size in the row's art is 36; "No video" may take two lines.
            if (label != nullptr) {
                FitLabelText(
                    *label, reason == VideoButtonLock::VideoNotAvailableReason ? NoVideoCaption : SkipCaption,
                    36, 30, 20);
            }
        };
    }
    _skipVideo.Refresh(skip, Screen().Ads());
}

void MissionItemBehaviour::Update() {
    // Comes before the early return below, since the skip button belongs to missions that are not
    // running.
    RefreshSkipVideo();
    const MissionInstanceData* mission = Mission();
    if (mission == nullptr || mission->EndTime() <= 0)
        return;
    // Seconds left until the end time; negative once that time has passed and the model has not
    // yet marked the mission finished.
    const double remaining = mission->EndTime() - TimeUtils::CurrentTimestamp();
    const StructMissionsDifficulty* definition = mission->DefData();
    const float duration = definition != nullptr ? static_cast<float>(definition->mission_time_value) : 0.0f;
    // A zero duration would divide by zero: such a mission reads as done.
    const float share = duration > 0.0f ? static_cast<float>(remaining) / duration : 0.0f;
    // The bar empties as time runs: with 150 of 600 seconds left the share is 0.25. Past the end,
    // -6 of 600 gives -0.01, which the clamp turns into 0.
    if (Engine::Slider* slider = DurationSlider.Get())
        slider->SetValue(std::clamp(share, 0.0f, 1.0f));
    if (Engine::TextLabel* text = DurationSliderText.Get()) {
        std::string remainingText =
            TimeUtils::FormatRemainingTime(remaining, TimeUtils::FormatTimePreset::Standard);
        // The formatted text often stays the same from one frame to the next, so the label is
        // written only when it differs.
        if (text->Text() != remainingText)
            text->SetText(std::move(remainingText));
    }
}

void MissionItemBehaviour::OnClickedStartMission() {
    MissionInstanceData* mission = Mission();
    if (mission == nullptr)
        return;
    PlayerModel& model = Screen().Player();
    TutorialScreenRules::Complete(model, TutorialAction::StartMission);
    model.CommandStartMission(*mission);
    // Looks the mission up again by id, so nothing relies on the old pointer after the command has
    // changed the player state.
    Refresh();
}

void MissionItemBehaviour::OnClickedSkipMission() {
    BaseButtonBehaviour* skip = SkipMissionButton.Get();
    if (skip == nullptr || Mission() == nullptr)
        return;
    IAdManager& ads = Screen().Ads();
    // Availability is asked again at the click, because the button's state dates from the last
    // Update and the video may be gone since.
    if (!ads.IsRewardedVideoAvailable()) {
        _skipVideo.VideoFailed(skip);
        return;
    }
    // Recorded before the video is requested, so that either callback finds the start already
    // noted.
    _skipVideo.VideoStarted(skip);
    // The video ends in a later frame: by then this row may be gone, and the mission with it.
    Engine::Ref<MissionItemBehaviour> self(*this);
    // Copied by value so the reward goes to the mission the player clicked on, even if the row is
    // given another one meanwhile.
    const int missionInstanceId = _missionInstanceId;
    ads.ShowRewardedVideo(
        VideoPlacement,
        [self, missionInstanceId] {
            MissionItemBehaviour* row = self.Get();
            if (row == nullptr)
                return;
            PlayerModel& model = row->Screen().Player();
            TutorialScreenRules::Complete(model, TutorialAction::SkipMission);
            row->_skipVideo.VideoRewarded(row->SkipMissionButton.Get());
            // The command comes last and the row is not touched after it: the popup answers a skip
            // event by destroying all its rows. The lookup covers a mission that left the player
            // state while the video played.
            if (const MissionInstanceData* mission = model.GetPlayer().GetMission(missionInstanceId))
                model.CommandSkipMission(*mission);
        },
        [self](const std::string&) {
            if (MissionItemBehaviour* row = self.Get())
                row->_skipVideo.VideoFailed(row->SkipMissionButton.Get());
        });
}

// No Refresh here: the popup rebuilds its rows when the collect event arrives.
void MissionItemBehaviour::OnClickedCollect() {
    if (_missionInstanceId != 0)
        Screen().Player().CommandClaimMissionRewards(_missionInstanceId);
}

// Only opens the row's panel for this mission. The speed-up itself is ordered from there, once a
// way to pay is chosen.
void MissionItemBehaviour::OnClickedSpeedup() {
    if (Mission() == nullptr)
        return;
    PlayerModel& model = Screen().Player();
    TutorialScreenRules::Complete(model, TutorialAction::OpenMissionSpeedup);
    if (MissionSpeedupPopupBehaviour* panel = MissionSpeedupPopup.Get())
        panel->SetData(_missionInstanceId);
}

}  // namespace Tavlin
