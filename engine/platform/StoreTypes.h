#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// How a product may be bought: a consumable can be bought again and again.
enum class ProductType { Consumable, NonConsumable, Subscription };

// Why the store could not start.
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// Why a purchase did not go through.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// What the game answers when asked to process a purchase: Complete finishes the transaction at once;
// Pending keeps it open until the game confirms it (ConfirmPendingPurchase), and the store delivers it
// again at its next start until then.
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

// A product as the game registers it.
struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

// What the store tells about a product, in the player's currency.
struct ProductMetadata {
    std::string LocalizedTitle;
    std::string LocalizedPriceString;
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode;
};

struct Product {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = true;
};

}  // namespace Engine
