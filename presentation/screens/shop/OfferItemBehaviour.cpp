/*
 * Fills one offer's icons and gem amount from the model, and carries its purchase from the click
 * to the store's answer. OnClickedBuy locks the button and marks the purchase as in progress; the
 * failed and bought events for the same offer id then lead to EndPurchase, which clears the mark,
 * unlocks the button and writes the outcome. The remaining methods let the owner of the item set
 * its lock state and price from outside.
 */
#include "presentation/screens/shop/OfferItemBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "services/payments/PaymentManager.h"

namespace Tavlin {

namespace {

// A null entity hides the icon's whole object, so an offer with one dog leaves no empty second
// icon.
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
    const Offer* offer = Screen().Player().GetOffer(OfferId);
    // Gives null both for a missing offer and for an index past its end. With one entity, index 0
    // gives its address and index 1 gives null.
    const auto entity = [offer](std::size_t index) -> const EntityInstanceData* {
        return offer != nullptr && offer->Entities.size() > index ? &offer->Entities[index] : nullptr;
    };
    // Done before the check for a missing offer, so that both icons are hidden in that case too.
    ShowDog(IconDog1, entity(0));
    ShowDog(IconDog2, entity(1));
    if (offer == nullptr)
        return;
    Engine::TextLabel* gems = GemsAmountText.Get();
    // An offer without a gems item leaves the label's text as it was. Should there be several gems
    // items, the last one is shown; they are not added up.
    for (const ItemInstanceData& item : offer->Items) {
        if (item.Id == static_cast<int>(ItemType::Gems) && gems != nullptr)
            TextFit::SetText(*gems, std::to_string(item.Value));
    }
}

const char* OfferItemBehaviour::FailureMessage(Engine::PurchaseFailureReason reason) {
    using Engine::PurchaseFailureReason;
    switch (reason) {
        case PurchaseFailureReason::UserCancelled:
            return CancelledMessage;
        case PurchaseFailureReason::PaymentDeclined:
            return DeclinedMessage;
        case PurchaseFailureReason::ExistingPurchasePending:
            return PendingMessage;
        case PurchaseFailureReason::PurchasingUnavailable:
            return UnavailableReason;
        // Reasons without a message of their own share the general one, so the player gets a text
        // for every value.
        default:
            return FailedMessage;
    }
}

void OfferItemBehaviour::RegisterEvents() {
    Listen(&OfferItemBehaviour::OnOfferFailed);
    Listen(&OfferItemBehaviour::OnOfferBought);
}

void OfferItemBehaviour::OnClickedBuy() {
    // The lock and the mark come before the call to the store: an answer raised from within Buy
    // would be ignored by the handlers if the mark were still false.
    Lock(InProgressReason);
    _inProgress = true;
    // A store that has no such product answers nothing: say so at once instead of waiting for ever.
    if (!Screen().Payments().Payments().Buy(OfferId))
        EndPurchase(FailedMessage);
}

void OfferItemBehaviour::EndPurchase(const char* message) {
    // With the mark cleared, a second answer for the same purchase no longer passes the handlers'
    // check and can't overwrite the message.
    _inProgress = false;
    if (BaseButtonBehaviour* button = BuyButton.Get())
        button->Unlock();
    if (Engine::TextLabel* label = LockReasonText.Get())
        TextFit::SetText(*label, message);
}

// Only the purchase this offer started is answered here: a transaction delivered again at start
// (paid before a crash) must not unlock a shop that is still waiting for the store.
void OfferItemBehaviour::OnOfferFailed(const OfferFailedEvent& evt) {
    // The id check is needed because each offer item listens to the same events. The reason is
    // read from the payment manager while the event is being handled.
    if (evt.OfferId == OfferId && _inProgress)
        EndPurchase(FailureMessage(Screen().Payments().LastFailureReason()));
}

void OfferItemBehaviour::OnOfferBought(const OfferBoughtEvent& evt) {
    if (evt.OfferId == OfferId && _inProgress)
        EndPurchase("");
}

// Changes only what is seen and leaves the in-progress mark alone; OnClickedBuy sets that itself,
// so the loading and unavailable locks don't count as purchases.
void OfferItemBehaviour::Lock(const char* reason) {
    if (BaseButtonBehaviour* button = BuyButton.Get())
        button->Lock(reason);
    if (Engine::TextLabel* label = LockReasonText.Get())
        TextFit::SetText(*label, reason);
}

void OfferItemBehaviour::DisableButtons() {
    Lock(LoadingReason);
}

void OfferItemBehaviour::ShowUnavailable() {
    Lock(UnavailableReason);
}

void OfferItemBehaviour::EnableButtons() {
    _inProgress = false;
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
