#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/StoreTypes.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;
class IconDogBehaviour;

// One store offer of the shop: its dogs, its gems and its price; the buy button starts the store's
// purchase, and the offer is granted only when the store reports it paid. When the purchase this
// offer started ends (paid, cancelled, declined, waiting), the button returns to its price and the
// reason line says what happened.
class OfferItemBehaviour : public BaseBehaviour {
public:
    static constexpr const char* LoadingReason = "Payment service loading...";
    static constexpr const char* InProgressReason = "Offer in progress...";
    static constexpr const char* UnavailableReason = "Payment service unavailable";
    static constexpr const char* CancelledMessage = "Purchase cancelled";
    static constexpr const char* DeclinedMessage = "Payment declined";
    static constexpr const char* PendingMessage = "Waiting for approval";
    static constexpr const char* FailedMessage = "Purchase failed";

    // What the player reads after a purchase failed for the reason.
    static const char* FailureMessage(Engine::PurchaseFailureReason reason);

    // The offer id, which is also the store's product id.
    std::string OfferId;
    Engine::Ref<Engine::TextLabel> PriceText;
    Engine::Ref<BaseButtonBehaviour> BuyButton;
    Engine::Ref<IconDogBehaviour> IconDog1;
    Engine::Ref<IconDogBehaviour> IconDog2;
    Engine::Ref<Engine::TextLabel> GemsAmountText;
    // Shows why the buy button is locked (empty while it is not).
    Engine::Ref<Engine::TextLabel> LockReasonText;

    void Refresh();
    void OnClickedBuy();
    void DisableButtons();
    void EnableButtons();
    // Locked for good: the store could not start.
    void ShowUnavailable();
    // True from a buy until the store answers it.
    bool PurchaseInProgress() const { return _inProgress; }
    void SetPrice(const std::string& price);

protected:
    void AfterGameContextReady() override { Refresh(); }
    void RegisterEvents() override;

private:
    void Lock(const char* reason);
    // The purchase ended: the price again, with the message (may be empty) below it.
    void EndPurchase(const char* message);
    void OnOfferFailed(const OfferFailedEvent& evt);
    void OnOfferBought(const OfferBoughtEvent& evt);

    bool _inProgress = false;
};

}  // namespace Tavlin
