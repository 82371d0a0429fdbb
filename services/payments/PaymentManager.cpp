/*
 * Carries a purchase from the store to the player's model and tells the store whether it may
 * finish the transaction. Construction starts the store through the payments wrapper, whose
 * callbacks lead back here. A paid transaction passes through the grant ledger and two saves, and
 * the returned bool decides its fate: false leaves it open for another delivery. A failed purchase
 * becomes an event on the model's hub.
 */
#include "services/payments/PaymentManager.h"

#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/ModelEvents.h"
#include "model/PlayerModel.h"
#include "model/SaveFileStore.h"
#include "services/IServicesHost.h"

namespace Tavlin {

namespace {
constexpr const char* LogTag = "Payments";
}

const std::vector<std::string>& PaymentManager::ProductIds() {
    static const std::vector<std::string> ids{"offer1", "offer2", "offer3"};
    return ids;
}

PaymentManager::PaymentManager(IServicesHost& context, Engine::IStoreService& store)
    : _context(context), _store(store) {
    Init();
}

PaymentManager::~PaymentManager() = default;

void PaymentManager::Init() {
    Corvane::SimplePayments::Callbacks callbacks;
    callbacks.OnInitializationSucceededCallback = [this] { OnInitializationSucceeded(); };
    callbacks.OnInitializationFailedCallback = [this](Engine::InitializationFailureReason reason) {
        OnInitializationFailed(reason);
    };
    callbacks.OnPaymentSucceededCallback = [this](const std::string& productId,
                                                  const std::string& transactionId) {
        // The result must be passed on, as it decides whether the store finishes the transaction.
        return OnPaymentSucceeded(productId, transactionId);
    };
    callbacks.OnPaymentFailedCallback = [this](const std::string& productId,
                                               Engine::PurchaseFailureReason reason) {
        OnPaymentFailed(productId, reason);
    };
    _payments = std::make_unique<Corvane::SimplePayments>(_store, ProductIds(), std::move(callbacks));
}

void PaymentManager::OnInitializationSucceeded() {
    Corvane::Log::Debug("Payments initialization successful.");
}

void PaymentManager::OnInitializationFailed(Engine::InitializationFailureReason) {
    _initializationFailed = true;
    Corvane::Log::Debug("Payments initialization failed.");
}

bool PaymentManager::PrepareLedger() {
    GameModelContext* model = _context.GetGameModel();
    if (model == nullptr)
        return false;
    const std::filesystem::path savePath = model->SaveFilePath();
    // The loaded ledger is reused as long as the model saves to the same path; another path needs
    // a ledger of its own.
    if (_ledger && GrantLedger::PathFor(savePath) == _ledger->File())
        return true;
    auto ledger = std::make_unique<GrantLedger>(savePath);
    // Loaded into a local first, so _ledger never holds a ledger whose Load failed.
    if (const Engine::Result<void> loaded = ledger->Load(); !loaded) {
        Corvane::Log::Error(loaded.Error() + "; purchases stay open until it can be read", LogTag);
        return false;
    }
    _ledger = std::move(ledger);
    return true;
}

// The order of steps makes a crash recoverable. Take transaction T1 for offer1. If the run ends
// after the pending note but before the second save, the digest does not match the save on disk,
// the next Load erases the note, and a new delivery grants the offer. If it ends after that save,
// the digest matches, the note is confirmed, and a new delivery returns true without granting.
bool PaymentManager::OnPaymentSucceeded(const std::string& productId, const std::string& transactionId) {
    GameModelContext* model = _context.GetGameModel();
    if (model == nullptr) {
        Corvane::Log::Error("A purchase of " + productId + " arrived before the game model; it stays open",
                            LogTag);
        return false;
    }
    if (!PrepareLedger())
        return false;
    // Only a confirmed entry counts here. Returning true lets the store finish a transaction whose
    // grant is already on disk.
    if (_ledger->IsGranted(transactionId)) {
        Corvane::Log::Debug("The transaction " + transactionId + " (" + productId + ") was granted before",
                            LogTag);
        return true;
    }
    // A save that cannot be written now would leave the grant in memory only, where a later save of
    // the tick could put it on disk behind the ledger's back: try the disk before granting.
    if (!model->SaveProgress(GameModelContext::SaveWhen::Always)) {
        Corvane::Log::Error("The save cannot be written; the purchase of " + productId + " stays open",
                            LogTag);
        return false;
    }
    model->GetPlayerModel().CommandBuyOffer(productId);
    ReachStep(Step::Granted);
    // The digest is taken after the grant and must describe the very text the next save writes, so
    // nothing may change the model between this call and that save.
    if (!_ledger->AddPending(transactionId, productId,
                             SaveFileStore::Digest(model->GetPlayerModel().Serialize())))
        return false;
    // The save is forced to disk here, because true may be returned only when the grant is in the
    // file.
    if (!model->SaveProgress(GameModelContext::SaveWhen::Always))
        return false;
    ReachStep(Step::Saved);
    // Should the confirmation not be written, the pending note still matches the save at the next start.
    _ledger->Confirm(transactionId);
    return true;
}

void PaymentManager::OnPaymentFailed(const std::string& productId, Engine::PurchaseFailureReason reason) {
    // Kept before the event goes out, so that the shop can say what happened.
    _lastFailure = reason;
    GameModelContext* model = _context.GetGameModel();
    // Without a model there is no hub to raise the event on, but the reason stored above is still
    // available from LastFailureReason.
    if (model == nullptr) {
        Corvane::Log::Debug("A failed purchase of " + productId + " arrived before the game model", LogTag);
        return;
    }
    OfferFailedEvent evt;
    evt.OfferId = productId;
    model->GetEventAggregator().Trigger(evt);
}

}  // namespace Tavlin
