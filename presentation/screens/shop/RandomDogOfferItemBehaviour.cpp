/*
 * Keeps a buy button in step with the player's gems: the balance is compared with the price when
 * the game context is ready and again on each gems change. A click runs the purchase in the model
 * first, then uses the returned id to move the player from the shop to the dogs popup.
 */
#include "presentation/screens/shop/RandomDogOfferItemBehaviour.h"

#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"

namespace Tavlin {

int RandomDogOfferItemBehaviour::Price() {
    const auto& constants = GameDefinitions::Singleton().Constants;
    const StructConstant* row = constants ? constants->GetById("ShopRandomDogGems") : nullptr;
    return row != nullptr ? row->Value : 0;
}

void RandomDogOfferItemBehaviour::RegisterEvents() {
    Listen(&RandomDogOfferItemBehaviour::OnItemValueChanged);
}

void RandomDogOfferItemBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType == ItemType::Gems)
        Refresh();
}

void RandomDogOfferItemBehaviour::Refresh() {
    const int price = Price();
    const int gems = Screen().Player().GetPlayer().GetItem(ItemType::Gems).Value;
    if (BaseButtonBehaviour* button = BuyButton.Get()) {
        // A balance equal to the price is enough: 50 gems unlock a price of 50, 49 do not. A
        // missing constant makes the price 0, which any balance from 0 up can pay.
        if (gems < price)
            button->Lock("");
        else
            button->Unlock();
    }
    if (Engine::TextLabel* label = GemsAmountText.Get())
        TextFit::SetText(*label, std::to_string(price));
}

void RandomDogOfferItemBehaviour::OnClickedBuy() {
    // The purchase doesn't depend on the popups: without a popup stack the command has still run,
    // and only the change of screen is left out.
    const int dogInstanceId = Screen().Player().CommandBuyRandomDog();
    PopupsBehaviour* stack = Screen().Popups();
    if (stack == nullptr)
        return;
    if (OffersPopupBehaviour* shop = stack->OffersPopup.Get())
        shop->HideSelf();
    // The popup has to be shown first, because the dog's id is handed to the object that ShowPopup
    // returns.
    if (stack->DogsPopup)
        stack->ShowPopup(*stack->DogsPopup, true).SetDataFromOffer(dogInstanceId);
}

}  // namespace Tavlin
