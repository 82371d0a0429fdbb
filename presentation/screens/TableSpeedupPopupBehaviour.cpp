/*
 * Offers two ways to end a running production early, paying gems or watching a rewarded video.
 * Both advance the tutorial, send the same model command with a different flag and close the
 * panel. The video route finishes later, through callbacks from the ad manager.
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

// Fills in only the gems side. ShowPrices is not used because NailsButton starts a video here, and
// its lock must not depend on the player's nails.
void TableSpeedupPopupBehaviour::SetData(int tableId) {
    Open(tableId);
    PlayerData& player = Context().GameModel->GetPlayerModel().GetPlayer();
    const StructTable* row = player.GetTable(tableId).DefData();
    // A table without a definition row is shown with a price of 0.
    const int price = row != nullptr ? row->SpeedupGemsCost : 0;
    if (Engine::TextLabel* gems = GemsText.Get())
        gems->SetText(NumberFormatter::ToFormattedString(price));
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        if (player.GetItem(ItemType::Gems).Value < price)
            button->Lock("");
        else
            button->Unlock();
    }
}

void TableSpeedupPopupBehaviour::AdvanceTutorial() {
    PlayerModel& model = Context().GameModel->GetPlayerModel();
    if (model.GetCurrentTutorialStep() == PlayerModel::TutorialStepProduction5) {
        model.CommmandTutorialStepDone(std::string(PlayerModel::TutorialStepProduction5));
        model.CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction6));
    }
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupGems() {
    AdvanceTutorial();
    // True asks for payment in gems; the video route passes false.
    Context().GameModel->GetPlayerModel().CommandSpeedupTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

void TableSpeedupPopupBehaviour::OnClickedSpeedupAd() {
    // Locked before the ad manager is asked, so a second click cannot request another video. If
    // none is available, OnVideoFailed replaces the reason shown.
    if (BaseButtonBehaviour* button = NailsButton.Get())
        button->Lock(PlayingAdReason);
    IAdManager& ads = Context().GetAdManager();
    if (!ads.IsRewardedVideoAvailable()) {
        OnVideoFailed();
        return;
    }
    // The video can outlast the panel, so both callbacks test this reference first.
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

void TableSpeedupPopupBehaviour::OnVideoRewarded() {
    AdvanceTutorial();
    // Undoes the lock set when the video was requested. SetData leaves this button alone, so
    // without this it would still be locked at the next opening.
    if (BaseButtonBehaviour* button = NailsButton.Get())
        button->Unlock();
    Context().GameModel->GetPlayerModel().CommandSpeedupTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

void TableSpeedupPopupBehaviour::OnVideoFailed() {
    // The panel stays open, so the player can still pay with gems.
    if (BaseButtonBehaviour* button = NailsButton.Get())
        button->Lock(VideoNotAvailableReason);
}

}  // namespace Tavlin
