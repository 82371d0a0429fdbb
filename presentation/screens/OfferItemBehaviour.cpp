/*
 * Fills one shop offer from the model and controls its buy button. Refresh looks the offer up by
 * OfferId and shows up to two dogs and the gem amount, while the price arrives separately through
 * SetPrice. Lock and EnableButtons change the button and its reason label together, so the two
 * stay in step.
 */
#include "presentation/screens/OfferItemBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/screens/IconDogBehaviour.h"

namespace Tavlin {

namespace {

void ShowDog(const Engine::Ref<IconDogBehaviour>& icon, const EntityInstanceData* entity) {
    IconDogBehaviour* dog = icon.Get();
    if (dog == nullptr)
        return;
    dog->GetSceneObject().SetActive(entity != nullptr);
    if (entity != nullptr)
        dog->SetDataOffer(entity->DefId, entity->Rarity);
}

}  // namespace

void OfferItemBehaviour::Refresh() {
    const Offer* offer = Context().GameModel->GetPlayerModel().GetOffer(OfferId);
    // Gives null past the end of the list or without an offer. With one entity the second icon is
    // hidden, and with an unknown offer both are hidden before the early return below.
    const auto entity = [offer](std::size_t index) -> const EntityInstanceData* {
        return offer != nullptr && offer->Entities.size() > index ? &offer->Entities[index] : nullptr;
    };
    ShowDog(IconDog1, entity(0));
    ShowDog(IconDog2, entity(1));
    if (offer == nullptr)
        return;
    Engine::TextLabel* gems = GemsAmountText.Get();
    // Items other than gems are passed over. Without a gems item the label keeps its earlier text;
    // with several, the last one is shown.
    for (const ItemInstanceData& item : offer->Items) {
        if (item.Id == static_cast<int>(ItemType::Gems) && gems != nullptr)
            TextFit::SetText(*gems, std::to_string(item.Value));
    }
}

void OfferItemBehaviour::OnClickedBuy() {
    Context().GetPaymentManager().Payments().Buy(OfferId);
    // The lock holds until EnableButtons is called, which the shop popup does on Show.
    Lock(InProgressReason);
}

void OfferItemBehaviour::Lock(const char* reason) {
    if (BaseButtonBehaviour* button = BuyButton.Get())
        button->Lock(reason);
    if (Engine::TextLabel* label = LockReasonText.Get())
        TextFit::SetText(*label, reason);
}

void OfferItemBehaviour::DisableButtons() {
    Lock(LoadingReason);
}

void OfferItemBehaviour::EnableButtons() {
    if (BaseButtonBehaviour* button = BuyButton.Get())
        button->Unlock();
    if (Engine::TextLabel* label = LockReasonText.Get())
        label->SetText("");
}

void OfferItemBehaviour::SetPrice(const std::string& price) {
    if (Engine::TextLabel* label = PriceText.Get())
        TextFit::SetText(*label, price);
}

}  // namespace Tavlin
