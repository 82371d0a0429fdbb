/*
 * Supplies what the small table panels share: opening for a table, showing two prices and closing.
 * Derived panels call Open first, since it stores the id their buttons later act on.
 */
#include "presentation/screens/TablePricePanelBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void TablePricePanelBehaviour::Open(int tableId) {
    GetSceneObject().SetActive(true);
    _tableId = tableId;
}

void TablePricePanelBehaviour::ShowPrices(int nailsPrice, int gemsPrice) {
    if (Engine::TextLabel* nails = NailsText.Get())
        nails->SetText(NumberFormatter::ToFormattedString(nailsPrice));
    if (Engine::TextLabel* gems = GemsText.Get())
        gems->SetText(NumberFormatter::ToFormattedString(gemsPrice));
    PlayerData& player = Context().GameModel->GetPlayerModel().GetPlayer();
    if (BaseButtonBehaviour* button = NailsButton.Get()) {
        // A balance equal to the price is enough: with a price of 50, 50 nails unlock the button
        // and 49 lock it. The balance is read only at this call, so a later change needs another
        // ShowPrices.
        if (player.GetItem(ItemType::TableNails).Value < nailsPrice)
            button->Lock("");
        else
            button->Unlock();
    }
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        if (player.GetItem(ItemType::Gems).Value < gemsPrice)
            button->Lock("");
        else
            button->Unlock();
    }
}

void TablePricePanelBehaviour::OnClickedClose() {
    // The table id survives closing and is replaced by the next Open.
    GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
