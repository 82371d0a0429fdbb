#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/PurchaseConfirmation.h"

namespace Engine {

class World;

// The local store's purchase confirmation: a card on its own top canvas over a dimmed screen, with
// the product, its price and the buttons "Buy" and "Cancel". It answers once, then removes itself;
// a dialogue that goes away unanswered (the world shuts down) counts as cancelled.
class PurchaseDialog : public Component {
public:
    static constexpr int CanvasSortOrder = 30001;
    static constexpr const char* ObjectName = "PurchaseDialog";

    static PurchaseDialog& Create(World& world, const Product& product, std::function<void(bool)> answer);

    // What the buttons do.
    void Answer(bool confirmed);

protected:
    void OnDestroy() override;

private:
    void Build(const Product& product);

    std::function<void(bool)> _answer;
};

// Asks through a PurchaseDialog in the world.
class DialogPurchaseConfirmation final : public IPurchaseConfirmation {
public:
    explicit DialogPurchaseConfirmation(World& world) : _world(world) {}
    void Ask(const Product& product, std::function<void(bool)> answer) override {
        PurchaseDialog::Create(_world, product, std::move(answer));
    }

private:
    World& _world;
};

}  // namespace Engine
