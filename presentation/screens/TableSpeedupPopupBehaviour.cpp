/*
 * Offers two ways to speed up a table's production, gems or a rewarded video, and hides the panel
 * once either has gone through. SetData opens the panel and works out the gem side once; the video
 * side is a small state machine that RefreshVideoButton recomputes from the ad service on each
 * Update. The video callbacks change the same _videoState, and _hintShown set to false forces the
 * next refresh to write the button and hint again.
 */
#include "presentation/screens/TableSpeedupPopupBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void TableSpeedupPopupBehaviour::SetData(int tableId) {
    Open(tableId);
    PlayerData& player = Context().GameModel->GetPlayerModel().GetPlayer();
    // A table without a definition row is priced at 0.
    const StructTable* row = player.GetTable(tableId).DefData();
    const int price = row != nullptr ? row->SpeedupGemsCost : 0;
    if (Engine::TextLabel* gems = GemsText.Get())
        gems->SetText(NumberFormatter::ToFormattedString(price));
    // A balance equal to the price is enough: with 50 gems and a price of 50, 50 < 50 is false and
    // the button unlocks.
    _gemsShort = player.GetItem(ItemType::Gems).Value < price;
    // The hint also depends on _gemsShort, which may have changed while the video state did not,
    // so the refresh below must not return early.
    _hintShown = false;
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        if (_gemsShort)
            button->Lock("");
        else
            button->Unlock();
    }
    RefreshVideoButton();
}

void TableSpeedupPopupBehaviour::Update() {
    RefreshVideoButton();
}

void TableSpeedupPopupBehaviour::RefreshVideoButton() {
    if (StaticPresentationContext == nullptr)
        return;
    IAdManager& ads = Context().GetAdManager();
    VideoState state = _videoState;
    // A video closed before its reward calls neither callback: it ended all the same.
    if (state == VideoState::Playing && !ads.IsVideoInProgress())
        state = VideoState::NotAvailable;
    // A video that has just ended is looked at again here, so the state goes straight to Ready
    // when another one is available.
    if (state != VideoState::Playing)
        state = ads.IsRewardedVideoAvailable() ? VideoState::Ready : VideoState::NotAvailable;
    // Only a change touches the button: an unchanged panel costs no redraw.
    if (state == _videoState && _hintShown)
        return;
    _videoState = state;
    _hintShown = true;
    if (BaseButtonBehaviour* button = NailsButton.Get()) {
        if (state == VideoState::Ready)
            button->Unlock();
        else
            button->Lock(state == VideoState::Playing ? PlayingAdReason : VideoNotAvailableReason);
    }
    // The video's state outranks the gems: with no video and too few gems, the line speaks of the
    // video.
    SetHint(state == VideoState::Playing        ? PlayingAdReason
            : state == VideoState::NotAvailable ? VideoNotAvailableReason
            : _gemsShort                        ? NotEnoughGems
                                                : "");
}

// Acts at step Production5 alone, closing it and activating Production6; at another step both
// speed-up paths pass through unchanged.
void TableSpeedupPopupBehaviour::AdvanceTutorial() {
    PlayerModel& model = Context().GameModel->GetPlayerModel();
    if (model.GetCurrentTutorialStep() == PlayerModel::TutorialStepProduction5) {
        model.CommmandTutorialStepDone(std::string(PlayerModel::TutorialStepProduction5));
        model.CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction6));
    }
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupGems() {
    AdvanceTutorial();
    Context().GameModel->GetPlayerModel().CommandSpeedupTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupAd() {
    IAdManager& ads = Context().GetAdManager();
    if (!ads.IsRewardedVideoAvailable()) {
        OnVideoFailed();
        return;
    }
    // Set before the call, since a callback may run inside it and its result must not be
    // overwritten by Playing afterwards.
    _videoState = VideoState::Playing;
    // The callbacks hold a Ref rather than this, and test it, because the panel may be gone when
    // the video ends.
    Engine::Ref<TableSpeedupPopupBehaviour> self(*this);
    ads.ShowRewardedVideo(
        PlacementName,
        [self] {
            if (TableSpeedupPopupBehaviour* panel = self.Get())
                panel->OnVideoRewarded();
        },
        [self](const std::string&) {
            if (TableSpeedupPopupBehaviour* panel = self.Get())
                panel->OnVideoFailed();
        });
    // A development run rewards inside the call; otherwise the button waits for the video.
    if (_videoState == VideoState::Playing) {
        // _videoState is already Playing, so without this the refresh would see no change and
        // leave the button unlocked.
        _hintShown = false;
        RefreshVideoButton();
    }
}

void TableSpeedupPopupBehaviour::OnVideoRewarded() {
    AdvanceTutorial();
    // A refresh never computes Unknown, so the next one always counts as a change and rewrites
    // button and hint.
    _videoState = VideoState::Unknown;
    if (BaseButtonBehaviour* button = NailsButton.Get())
        button->Unlock();
    Context().GameModel->GetPlayerModel().CommandSpeedupTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

// Failed, unavailable or closed early: locked with the reason until the ad service has a video again.
void TableSpeedupPopupBehaviour::OnVideoFailed() {
    _videoState = VideoState::NotAvailable;
    if (BaseButtonBehaviour* button = NailsButton.Get())
        button->Lock(VideoNotAvailableReason);
    SetHint(VideoNotAvailableReason);
}

}  // namespace Tavlin
