/*
 * Registers the products, starts the store and answers the shop's questions about it. The listener
 * made in the constructor receives the store's controller later, and price texts and purchases go
 * through that controller. Until it has arrived, Buy returns false and GetPriceText returns
 * "error".
 */
#include "services/payments/SimplePayments.h"

#include <stdexcept>

#include "framework/Log.h"
#include "services/payments/SimpleStoreListener.h"

namespace Corvane {

SimplePayments::SimplePayments(Engine::IStoreService& store, const std::vector<std::string>& productIds,
                               Callbacks callbacks) {
    Log::Debug("Initializing store listener...");
    _storeListener = std::make_shared<SimpleStoreListener>(std::move(callbacks));
    for (const std::string& id : productIds)
        _configuration.push_back({id, Engine::ProductType::Consumable});
    store.Initialize(_storeListener, _configuration);
}

SimplePayments::~SimplePayments() = default;

bool SimplePayments::IsInitialized() const {
    return _storeListener && _storeListener->IsInitialized();
}

bool SimplePayments::Buy(const std::string& productId) {
    // The shared pointer is held to the end of the method, so the controller cannot go away
    // between the lookup and the purchase. No controller and an unknown id both end in the null
    // product below.
    const auto controller = _storeListener ? _storeListener->StoreController() : nullptr;
    const Engine::Product* product = controller ? controller->FindProduct(productId) : nullptr;
    if (product == nullptr) {
        Log::Error("Purchase failed: there is no product with the id " + productId);
        return false;
    }
    _storeListener->DoPurchase(*product);
    // True means only that the purchase was started; whether it was paid arrives through the
    // callbacks.
    return true;
}

std::string SimplePayments::GetPriceText(const std::string& productId) const {
    // The exceptions do not leave this method. They bring the three failures, no controller, no
    // product and an empty price text, to one place that logs the cause and returns the fallback.
    try {
        const auto controller = _storeListener ? _storeListener->StoreController() : nullptr;
        if (!controller)
            throw std::logic_error("The store is not initialised: there is no store controller");
        const Engine::Product* product = controller->FindProduct(productId);
        if (product == nullptr)
            throw std::out_of_range("The store has no product with the id " + productId);
        if (product->Metadata.LocalizedPriceString.empty())
            throw std::logic_error("The product " + productId + " has no price text");
        return product->Metadata.LocalizedPriceString;
    } catch (const std::exception& error) {
        Log::Error("Cannot get price for shop offer. ProductId = " + productId);
        Log::Error(error.what());
        return "error";
    }
}

}  // namespace Corvane
