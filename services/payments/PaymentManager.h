#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IStoreService.h"
#include "services/payments/GrantLedger.h"
#include "services/payments/SimplePayments.h"

namespace Tavlin {

class IServicesHost;

// The game's purchases, on the one path store → payment manager → model: registers the three offers
// with the store, and grants a paid one through the model (CommandBuyOffer, which raises
// OfferBoughtEvent) or raises OfferFailedEvent on the model's hub for a failed one. A paid transaction
// is granted once and only once: a transaction the grant ledger already holds is finished without
// granting again; a new one is granted, noted, saved (the save file written and synced), and only then
// reported stored, so the store finishes it.
class PaymentManager {
public:
    // The offers the store sells, in registration order.
    static const std::vector<std::string>& ProductIds();

    // The moments of a grant a crash test stops at.
    enum class Step { Granted, Saved };

    // Stores the context (where the model is found) and calls Init, which starts the store. The store
    // must outlive the manager.
    PaymentManager(IServicesHost& context, Engine::IStoreService& store);
    ~PaymentManager();
    PaymentManager(const PaymentManager&) = delete;
    PaymentManager& operator=(const PaymentManager&) = delete;

    void Init();
    // The wrapper the shop asks for IsInitialized, GetPriceText and Buy.
    Corvane::SimplePayments& Payments() { return *_payments; }

    // Reads the grant ledger of the current save and settles what a crash left pending. Call it once
    // the model context exists and before anything writes the save of this run (it runs by itself at
    // the first delivery otherwise). False when the ledger cannot be read: then nothing is granted and
    // paid transactions stay open.
    bool PrepareLedger();

    void OnInitializationSucceeded();
    void OnInitializationFailed(Engine::InitializationFailureReason reason);
    // Grants the offer of the product id through the model; true once the grant of the transaction is
    // in the save on disk. A product id that names no offer grants nothing (the model says so).
    bool OnPaymentSucceeded(const std::string& productId, const std::string& transactionId);
    // OfferFailedEvent with the product id on the model's hub; the reason is kept for the shop.
    void OnPaymentFailed(const std::string& productId, Engine::PurchaseFailureReason reason);

    // True once the store reported that it cannot start (for good in this run).
    bool InitializationFailed() const { return _initializationFailed; }
    // Why the last purchase failed, as the store said; Unknown before any failure.
    Engine::PurchaseFailureReason LastFailureReason() const { return _lastFailure; }

    void SetStepHook(std::function<void(Step)> hook) { _stepHook = std::move(hook); }
    const GrantLedger* Ledger() const { return _ledger.get(); }

private:
    void ReachStep(Step step) {
        if (_stepHook)
            _stepHook(step);
    }

    IServicesHost& _context;
    Engine::IStoreService& _store;
    std::unique_ptr<Corvane::SimplePayments> _payments;
    std::unique_ptr<GrantLedger> _ledger;
    std::function<void(Step)> _stepHook;
    bool _initializationFailed = false;
    Engine::PurchaseFailureReason _lastFailure = Engine::PurchaseFailureReason::Unknown;
};

}  // namespace Tavlin
