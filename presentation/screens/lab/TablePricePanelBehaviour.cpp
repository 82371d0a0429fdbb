/*
 * Base of the panels that offer a table for nails or gems. A derived panel calls Open first, which
 * stores the table id that its click handlers use later. ShowPrices then compares both prices with
 * the player's balance and sets labels, button locks and hint from the same result. A widget whose
 * reference is unset is skipped.
 */
#include "presentation/screens/lab/TablePricePanelBehaviour.h"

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
    PlayerData& player = Screen().Player().GetPlayer();
    // The comparison is strict, so a balance equal to the price is enough: 50 nails unlock a price
    // of 50, 49 do not.
    const bool nailsShort = player.GetItem(ItemType::TableNails).Value < nailsPrice;
    const bool gemsShort = player.GetItem(ItemType::Gems).Value < gemsPrice;
    if (BaseButtonBehaviour* button = NailsButton.Get()) {
        if (nailsShort)
            button->Lock("");
        else
            button->Unlock();
    }
    if (BaseButtonBehaviour* button = GemsButton.Get()) {
        if (gemsShort)
            button->Lock("");
        else
            button->Unlock();
    }
    // Written on every call, so an empty text clears the reason left by an earlier table.
    SetHint(nailsShort && gemsShort ? NotEnoughEither
            : nailsShort            ? NotEnoughNails
            : gemsShort             ? NotEnoughGems
                                    : "");
}

void TablePricePanelBehaviour::SetHint(const std::string& text) {
    if (Engine::TextLabel* hint = HintText.Get())
        hint->SetText(text);
}

void TablePricePanelBehaviour::OnClickedClose() {
    GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
