/*
 * Turns the store's failure reasons into fixed names and, for purchase failures, turns such a name
 * back into its reason. Both purchase directions walk one shared table, so a name written by one
 * is understood by the other.
 */
#include "engine/platform/StoreTypes.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

constexpr std::array<std::pair<PurchaseFailureReason, std::string_view>, 8> PurchaseFailureNames{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

}  // namespace

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    for (const auto& [value, name] : PurchaseFailureNames) {
        if (value == reason)
            return name;
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "UserCancelled" gives its reason, "usercancelled" gives
// nothing. "Unknown" has a row of its own, so it parses to that reason instead of to nothing.
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
    for (const auto& [value, text] : PurchaseFailureNames) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

}  // namespace Engine
