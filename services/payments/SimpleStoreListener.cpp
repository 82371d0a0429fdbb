/*
 * Translates the store's notifications into the optional callbacks and keeps weak references to
 * the controller and the extension provider, so it never keeps either alive. Product lookups and
 * purchases lock the controller first.
 */
#include "services/payments/SimpleStoreListener.h"

namespace Corvane {

void SimpleStoreListener::OnInitialized(std::shared_ptr<Engine::IStoreController> controller,
                                        std::shared_ptr<Engine::IExtensionProvider> extensions) {
    // Both references are stored before the callback runs, so a callback that asks for the
    // controller already finds it.
    _storeController = controller;
    _extensionsProvider = extensions;
    if (_callbacks.OnInitializationSucceededCallback)
        _callbacks.OnInitializationSucceededCallback();
}

void SimpleStoreListener::OnInitializeFailed(Engine::InitializationFailureReason reason) {
    if (_callbacks.OnInitializationFailedCallback)
        _callbacks.OnInitializationFailedCallback(reason);
}

Engine::PurchaseProcessingResult SimpleStoreListener::ProcessPurchase(
    const Engine::PurchaseEventArgs& purchase) {
    // The store must not close the transaction before the grant is safe: a crash in between would
    // lose what the player paid for.
    const bool stored = _callbacks.OnPaymentSucceededCallback &&
                        _callbacks.OnPaymentSucceededCallback(purchase.PurchasedProduct.Definition.Id,
                                                              purchase.TransactionId);
    // With no success callback set, stored is false and the purchase stays Pending, since nobody
    // has granted it.
    return stored ? Engine::PurchaseProcessingResult::Complete : Engine::PurchaseProcessingResult::Pending;
}

void SimpleStoreListener::OnPurchaseFailed(const Engine::Product& product,
                                           Engine::PurchaseFailureReason reason) {
    if (_callbacks.OnPaymentFailedCallback)
        _callbacks.OnPaymentFailedCallback(product.Definition.Id, reason);
}

// Does nothing, without a log line, when the controller is gone; SimplePayments::Buy holds it
// during the call.
void SimpleStoreListener::DoPurchase(const Engine::Product& product) {
    if (auto controller = _storeController.lock())
        controller->InitiatePurchase(product);
}

}  // namespace Corvane
