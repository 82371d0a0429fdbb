#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/StoreTypes.h"

namespace Engine {

// The products and purchases of an initialised store.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<Product>& Products() const = 0;
    // The product with exactly this id, or nullptr.
    virtual const Product* FindProduct(std::string_view id) const = 0;
    // Starts buying; the listener hears of the result later.
    virtual void InitiatePurchase(const Product& product) = 0;
    // Finishes a transaction the listener answered Pending.
    virtual void ConfirmPendingPurchase(const Product& product, std::string_view transactionId) = 0;
};

// Store-specific extras; the local store has none.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// A paid purchase handed to the game.
struct PurchaseEventArgs {
    const Product& PurchasedProduct;
    std::string TransactionId;
};

// What the store tells the game. Called on the main thread from the frame loop.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// An in-app purchasing service.
class IStoreService {
public:
    virtual ~IStoreService() = default;
    // Starts the store with the game's products; the listener (kept by a weak reference: its owner
    // decides how long it lives) hears of the outcome later. Paid transactions not yet finished are
    // delivered to it again once it is initialised.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener,
                            std::vector<ProductDefinition> products) = 0;
};

}  // namespace Engine
