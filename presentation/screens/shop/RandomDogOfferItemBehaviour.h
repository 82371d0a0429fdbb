#pragma once

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;

// The shop's random dog for gems: buyable while the gems reach the price; the new dog is then shown
// in the dogs screen.
class RandomDogOfferItemBehaviour : public BaseBehaviour {
public:
    Engine::Ref<BaseButtonBehaviour> BuyButton;
    Engine::Ref<Engine::TextLabel> GemsAmountText;

    void Refresh();
    void OnClickedBuy();
    // The gem price, the constant "ShopRandomDogGems" (0 without it).
    static int Price();

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);
};

}  // namespace Tavlin
