#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/IStoreService.h"
#include "engine/platform/PlatformServiceModes.h"
#include "engine/platform/ProductCatalogue.h"
#include "engine/platform/PurchaseConfirmation.h"
#include "engine/platform/TransactionJournal.h"

namespace Engine {

// The in-app store of this build: products and prices from the catalogue file, a confirmation
// dialogue instead of a payment sheet, and the transaction journal in the data directory. A paid
// purchase is written to the journal before the game hears of it, and it stays open until the game
// has answered; open ones are delivered again when the store next initialises, so nothing paid for
// is lost. Notifications are queued and handed out by Update (the frame loop, main thread).
class LocalStore final : public IStoreService,
                         public IStoreController,
                         public IExtensionProvider,
                         public std::enable_shared_from_this<LocalStore> {
public:
    struct Options {
        StoreMode Mode = StoreMode::Normal;
        // Every confirmed purchase fails with this reason (to try each reason by hand).
        std::optional<PurchaseFailureReason> ForcedFailure;
        float InitSeconds = 0.5f;
        // How long initialisation and each payment take in the slow mode.
        float SlowSeconds = 4.0f;
        std::filesystem::path JournalFile;
    };

    // The moments of a purchase a crash test stops at.
    enum class Step { JournalRecorded, BeforeFinish };

    // A store for the world: the purchase dialogue asks, the world's frame loop (Update phase, real
    // time) drives it, and it is registered as the world's IStoreService and LocalStore.
    static std::shared_ptr<LocalStore> Install(World& world, Options options, ProductCatalogue catalogue);

    LocalStore(Options options, ProductCatalogue catalogue,
               std::shared_ptr<IPurchaseConfirmation> confirmation);
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // IStoreService
    void Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) override;
    // IStoreController
    const std::vector<Product>& Products() const override { return _products; }
    const Product* FindProduct(std::string_view id) const override;
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product, std::string_view transactionId) override;

    // Advances the store's clock and hands out what is due.
    void Update(double deltaSeconds);
    bool IsInitialized() const { return _initialized; }
    bool IsPurchaseInProgress() const { return _purchaseInProgress; }
    // The journal, once Initialize has opened it.
    TransactionJournal* Journal() const { return _journal.get(); }
    void SetStepHook(std::function<void(Step)> hook) { _stepHook = std::move(hook); }

private:
    void Schedule(double delaySeconds, std::function<void()> action);
    void CompleteInitialization();
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason);
    void Pay(const std::string& productId);
    void Deliver(const std::string& transactionId, const std::string& productId);
    void Finish(const std::string& transactionId);
    void ReachStep(Step step) {
        if (_stepHook)
            _stepHook(step);
    }
    double PaymentDelay() const { return _options.Mode == StoreMode::Slow ? _options.SlowSeconds : 0.0; }

    struct Scheduled {
        double Due;
        std::uint64_t Order;
        std::function<void()> Action;
    };

    Options _options;
    ProductCatalogue _catalogue;
    std::shared_ptr<IPurchaseConfirmation> _confirmation;
    std::unique_ptr<TransactionJournal> _journal;
    std::weak_ptr<IStoreListener> _listener;
    std::vector<ProductDefinition> _requested;
    std::vector<Product> _products;
    bool _initializing = false;
    bool _initialized = false;
    bool _purchaseInProgress = false;
    double _now = 0.0;
    std::uint64_t _nextOrder = 0;
    std::vector<Scheduled> _scheduled;
    std::function<void(Step)> _stepHook;
    // Set by Install: the world whose frame hook drives the store (it outlives its services).
    World* _world = nullptr;
    World::FrameHookId _hook = 0;
};

}  // namespace Engine
