#pragma once

#include <functional>

#include "engine/platform/StoreTypes.h"

namespace Engine {

// Asks the player to confirm a purchase: answer(true) to pay, answer(false) to cancel. The answer may
// come later; it must come once.
class IPurchaseConfirmation {
public:
    virtual ~IPurchaseConfirmation() = default;
    virtual void Ask(const Product& product, std::function<void(bool)> answer) = 0;
};

// Answers every question at once with the same answer (tools and tests without a screen).
class AutoPurchaseConfirmation final : public IPurchaseConfirmation {
public:
    explicit AutoPurchaseConfirmation(bool confirm = true) : Confirm(confirm) {}
    void Ask(const Product&, std::function<void(bool)> answer) override { answer(Confirm); }
    bool Confirm;
};

}  // namespace Engine
