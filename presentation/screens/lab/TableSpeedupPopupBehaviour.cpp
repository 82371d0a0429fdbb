/*
 * Offers to finish a table's production for gems or for a rewarded video. SetData prices the gem
 * button itself instead of using ShowPrices, because NailsButton here belongs to the video lock.
 * That lock is refreshed on opening and on every update, and reports its reason through a callback
 * to the hint line. Both ways of paying end in CommandSpeedupTable and close the panel.
 */
#include "presentation/screens/lab/TableSpeedupPopupBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void TableSpeedupPopupBehaviour::SetData(int tableId) {
    Open(tableId);
    PlayerData& player = Screen().Player().GetPlayer();
    const StructTable* row = player.GetTable(tableId).DefData();
    const int price = row != nullptr ? row->SpeedupGemsCost : 0;
    if (Engine::TextLabel* gems = GemsText.Get())
        gems->SetText(NumberFormatter::ToFormattedString(price));
    // Kept in a field because ShowReason needs it later, whenever the video lock reports a reason.
    _gemsShort = player.GetItem(ItemType::Gems).Value < price;
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        if (_gemsShort)
            button->Lock("");
        else
            button->Unlock();
    }
    // The callback holds a Ref instead of a bare this and checks it on each call, so it does
    // nothing once the panel is gone.
    Engine::Ref<TableSpeedupPopupBehaviour> self(*this);
    _video.OnReason = [self](const std::string& reason) {
        if (TableSpeedupPopupBehaviour* panel = self.Get())
            panel->ShowReason(reason);
    };
    _video.Invalidate();
    _video.Refresh(NailsButton.Get(), Screen().Ads());
}

void TableSpeedupPopupBehaviour::Update() {
    if (HasContext())
        _video.Refresh(NailsButton.Get(), Screen().Ads());
}

// The hint line is shared: a video reason wins, and only when it is empty does a shortage of gems
// show.
void TableSpeedupPopupBehaviour::ShowReason(const std::string& videoReason) {
    SetHint(!videoReason.empty() ? videoReason : _gemsShort ? NotEnoughGems : "");
}

void TableSpeedupPopupBehaviour::AdvanceTutorial() {
    TutorialScreenRules::Complete(Screen().Player(), TutorialAction::SpeedUpTable);
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupGems() {
    AdvanceTutorial();
    Screen().Player().CommandSpeedupTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupAd() {
    IAdManager& ads = Screen().Ads();
    // Availability is checked again at the click, since it may have changed after the last
    // refresh; without a video the click ends as a failure and no ad is requested.
    if (!ads.IsRewardedVideoAvailable()) {
        OnVideoFailed();
        return;
    }
    _video.VideoStarted(NailsButton.Get());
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
}

// The tutorial step completes here and not at the click, so a video that fails does not count as a
// speed-up.
void TableSpeedupPopupBehaviour::OnVideoRewarded() {
    AdvanceTutorial();
    _video.VideoRewarded(NailsButton.Get());
    Screen().Player().CommandSpeedupTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

// Failed, unavailable or closed early: locked with the reason until the ad service has a video again.
void TableSpeedupPopupBehaviour::OnVideoFailed() {
    _video.VideoFailed(NailsButton.Get());
}

}  // namespace Tavlin
