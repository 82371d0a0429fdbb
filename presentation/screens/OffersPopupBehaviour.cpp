/*
 * Takes the shop's offers from loading to priced. AfterGameContextReady locks them and starts a
 * routine that polls the payment service, then unlocks each offer and sets its price. Show starts
 * the routine again if hiding the popup cut it short, and OnDestroy cancels its token.
 */
#include "presentation/screens/OffersPopupBehaviour.h"

#include "engine/core/SceneObject.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/OfferItemBehaviour.h"

namespace Tavlin {

void OffersPopupBehaviour::Show() {
    // Has to be read before the base call, because the test below needs the state from before
    // showing.
    const bool wasShown = GetSceneObject().ActiveInHierarchy();
    BasePopupBehaviour::Show();
    for (const auto& offer : Offers) {
        if (OfferItemBehaviour* item = offer.Get())
            item->EnableButtons();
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
    while (!Context().GetPaymentManager().Payments().IsInitialized())
        co_await Engine::WaitRealSeconds(PollSeconds, token);
    // Also covers a store that is ready on the first test, when the loop never waits on the token.
    co_await Engine::CheckCancelled(token);
    auto& payments = Context().GetPaymentManager().Payments();
    for (const auto& offer : Offers) {
        if (OfferItemBehaviour* item = offer.Get()) {
            item->EnableButtons();
            item->SetPrice(payments.GetPriceText(item->OfferId));
        }
    }
    // A routine cut off earlier never gets here and leaves _routineRunning true, which is how Show
    // knows to start it again.
    _pricesShown = true;
    _routineRunning = false;
}

}  // namespace Tavlin
