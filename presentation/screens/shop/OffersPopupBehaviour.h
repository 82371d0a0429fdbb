#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"
#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

class OfferItemBehaviour;

// The shop: the store offers, whose buy buttons wait for the store and show its prices, and the
// random dog for gems.
class OffersPopupBehaviour : public BasePopupBehaviour {
public:
    // How often the price routine asks whether the store is ready.
    static constexpr double PollSeconds = 0.5;

    std::vector<Engine::Ref<OfferItemBehaviour>> Offers;

    // Base show; then every offer's buy button shows its price once the store is ready, and stays locked
    // ("loading", or "unavailable" after a failed start) until then.
    void Show() override;
    void Hide() override { BasePopupBehaviour::Hide(); }
    void OnClosePopupClick() { HideSelf(); }

    // Waits (polling) until the store is initialised, then unlocks the offers and shows their prices;
    // a store that failed to start locks them as unavailable and ends the wait.
    Engine::Routine RefreshProductPrices(Engine::CancellationToken token);
    bool PricesShown() const { return _pricesShown; }

protected:
    void AfterGameContextReady() override;
    void OnDestroy() override;

private:
    void StartPriceRoutine();

    Engine::CancellationSource _cancelationTokenSource;
    bool _pricesShown = false;
    bool _routineRunning = false;
};

}  // namespace Tavlin
