#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IStoreService.h"
#include "engine/platform/StoreTypes.h"

namespace Corvane {

class SimpleStoreListener;

// The maker's thin wrapper over an in-app purchasing service: registers consumable products, tells
// when the store is ready, gives price texts and starts purchases.
class SimplePayments {
public:
    // What the user of the wrapper hears; every callback is optional.
    struct Callbacks {
        std::function<void()> OnInitializationSucceededCallback;
        std::function<void(Engine::InitializationFailureReason)> OnInitializationFailedCallback;
        // A purchase has been paid (product id, the store's transaction id). Returns true once the
        // grant is stored for good; only then is the transaction finished. On false it stays open and
        // the store delivers it again at its next start.
        std::function<bool(const std::string& productId, const std::string& transactionId)>
            OnPaymentSucceededCallback;
        std::function<void(const std::string& productId, Engine::PurchaseFailureReason)>
            OnPaymentFailedCallback;
    };

    // Logs "Initializing store listener...", registers every id as a consumable, in list order, and
    // starts the store; the outcome arrives later through the listener. The store must outlive this.
    SimplePayments(Engine::IStoreService& store, const std::vector<std::string>& productIds,
                   Callbacks callbacks);
    ~SimplePayments();
    SimplePayments(const SimplePayments&) = delete;
    SimplePayments& operator=(const SimplePayments&) = delete;

    bool IsInitialized() const;
    // Starts the purchase of the product and returns true; logs an error and returns false when the
    // store has no product of that id (also when it is not initialised).
    bool Buy(const std::string& productId);
    // The product's localized price text; "error" (and two error lines) when there is none.
    std::string GetPriceText(const std::string& productId) const;

    // The products as registered with the store (tests read the order and types).
    const std::vector<Engine::ProductDefinition>& Configuration() const { return _configuration; }

private:
    std::shared_ptr<SimpleStoreListener> _storeListener;
    std::vector<Engine::ProductDefinition> _configuration;
};

}  // namespace Corvane
