#pragma once

#include <memory>

#include "engine/platform/IStoreService.h"
#include "services/payments/SimplePayments.h"

namespace Corvane {

// Receives the store's notifications for SimplePayments and passes them to its callbacks.
class SimpleStoreListener final : public Engine::IStoreListener {
public:
    explicit SimpleStoreListener(SimplePayments::Callbacks callbacks) : _callbacks(std::move(callbacks)) {}

    // The store's controller, or nullptr before initialisation (or once the store has gone).
    std::shared_ptr<Engine::IStoreController> StoreController() const { return _storeController.lock(); }
    // Both controller and extension provider are there.
    bool IsInitialized() const { return !_storeController.expired() && !_extensionsProvider.expired(); }

    void OnInitialized(std::shared_ptr<Engine::IStoreController> controller,
                       std::shared_ptr<Engine::IExtensionProvider> extensions) override;
    void OnInitializeFailed(Engine::InitializationFailureReason reason) override;
    // Hands the product id and transaction to the success callback; the transaction is answered
    // Complete only when the callback reports the grant stored, otherwise Pending.
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason) override;

    void DoPurchase(const Engine::Product& product);

private:
    std::weak_ptr<Engine::IStoreController> _storeController;
    std::weak_ptr<Engine::IExtensionProvider> _extensionsProvider;
    SimplePayments::Callbacks _callbacks;
};

}  // namespace Corvane
