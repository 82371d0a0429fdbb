#include "presentation/screens/shop/OffersPopupBehaviour.h"

#include "engine/core/SceneObject.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/shop/OfferItemBehaviour.h"
#include "services/payments/PaymentManager.h"

namespace Tavlin {

void OffersPopupBehaviour::Show() {
    const bool wasShown = GetSceneObject().ActiveInHierarchy();
    BasePopupBehaviour::Show();
    // A buy button unlocks only with a price to show: while the store starts it stays "loading", after
    // a failed start it says the service is unavailable.
    const bool failed = Screen().Payments().InitializationFailed();
    for (const auto& offer : Offers) {
        OfferItemBehaviour* item = offer.Get();
        if (item == nullptr)
            continue;
        if (_pricesShown)
            item->EnableButtons();
        else if (failed)
            item->ShowUnavailable();
        else
            item->DisableButtons();
    }
    // Routines end with their object's activity: a shop hidden while the store was still starting
    // takes up the wait again when it is shown.
    if (!wasShown && _routineRunning && !_pricesShown)
        StartPriceRoutine();
}

void OffersPopupBehaviour::AfterGameContextReady() {
    for (const auto& offer : Offers) {
        if (OfferItemBehaviour* item = offer.Get())
            item->DisableButtons();
    }
    _cancelationTokenSource = Engine::CancellationSource();
    StartPriceRoutine();
}

void OffersPopupBehaviour::StartPriceRoutine() {
    _routineRunning = true;
    StartRoutine(RefreshProductPrices(_cancelationTokenSource.Token()));
}

void OffersPopupBehaviour::OnDestroy() {
    _cancelationTokenSource.Cancel();
    BasePopupBehaviour::OnDestroy();
}

Engine::Routine OffersPopupBehaviour::RefreshProductPrices(Engine::CancellationToken token) {
    while (!Screen().Payments().Payments().IsInitialized()) {
        if (Screen().Payments().InitializationFailed()) {
            for (const auto& offer : Offers) {
                if (OfferItemBehaviour* item = offer.Get())
                    item->ShowUnavailable();
            }
            _routineRunning = false;
            co_return;
        }
        co_await Engine::WaitRealSeconds(PollSeconds, token);
    }
    co_await Engine::CheckCancelled(token);
    auto& payments = Screen().Payments().Payments();
    for (const auto& offer : Offers) {
        if (OfferItemBehaviour* item = offer.Get()) {
            item->EnableButtons();
            item->SetPrice(payments.GetPriceText(item->OfferId));
        }
    }
    _pricesShown = true;
    _routineRunning = false;
}

}  // namespace Tavlin
