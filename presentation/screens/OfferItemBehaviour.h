#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;
class IconDogBehaviour;

// One store offer of the shop: its dogs, its gems and its price; the buy button starts the store's
// purchase, and the offer is granted only when the store reports it paid.
class OfferItemBehaviour : public BaseBehaviour {
public:
    static constexpr const char* LoadingReason = "Payment service loading...";
    static constexpr const char* InProgressReason = "Offer in progress...";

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
    void SetPrice(const std::string& price);

protected:
    void AfterGameContextReady() override { Refresh(); }

private:
    void Lock(const char* reason);
};

}  // namespace Tavlin
