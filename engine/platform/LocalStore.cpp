#include "engine/platform/LocalStore.h"

#include <algorithm>
#include <random>

#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/WallClock.h"
#include "engine/platform/PurchaseDialog.h"

namespace Engine {

namespace {

void Log(LogKind kind, const std::string& text) {
    LogSink::Write(kind, "[Store] " + text);
}

// Transaction ids stay unique across runs and devices: 128 random bits.
std::string NewTransactionId() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id = "local-";
    for (int i = 0; i < 2; ++i) {
        std::uint64_t bits = generator();
        // Each pass writes the lowest four bits first, so a number ending in 0x2F begins with
        // "f2". Two numbers of 16 digits after "local-" give an id of 38 characters.
        for (int digit = 0; digit < 16; ++digit, bits >>= 4)
            id += Digits[bits & 0xF];
    }
    return id;
}

}  // namespace

std::shared_ptr<LocalStore> LocalStore::Install(World& world, Options options, ProductCatalogue catalogue) {
    if (options.JournalFile.empty())
        options.JournalFile = DataDirectory::Get() / TransactionJournal::FileName;
    auto store = std::make_shared<LocalStore>(std::move(options), std::move(catalogue),
                                              std::make_shared<DialogPurchaseConfirmation>(world));
    store->_world = &world;
    // The hook holds the store weakly, so it does not keep it alive; the lock keeps it in being
    // while Update runs.
    std::weak_ptr<LocalStore> weak = store;
    store->_hook = world.AddFrameHook(FramePhase::Update, "LocalStore", [weak, &world] {
        if (auto self = weak.lock())
            self->Update(world.GetTime().UnscaledDeltaTime());
    });
    world.SetService<LocalStore>(store);
    world.SetService<IStoreService>(store);
    return store;
}

LocalStore::LocalStore(Options options, ProductCatalogue catalogue,
                       std::shared_ptr<IPurchaseConfirmation> confirmation)
    : _options(std::move(options)),
      _catalogue(std::move(catalogue)),
      _confirmation(std::move(confirmation)) {}

LocalStore::~LocalStore() {
    // A store made without Install has no world and no hook, and its owner must call Update.
    if (_world != nullptr)
        _world->RemoveFrameHook(_hook);
}

void LocalStore::Schedule(double delaySeconds, std::function<void()> action) {
    _scheduled.push_back({_now + delaySeconds, _nextOrder++, std::move(action)});
}

void LocalStore::Update(double deltaSeconds) {
    // A zero or negative step never turns the clock back, but actions already due still run.
    if (deltaSeconds > 0.0)
        _now += deltaSeconds;
    // What is due now, in the order it was scheduled; actions may schedule more for later calls.
    std::vector<Scheduled> due;
    std::erase_if(_scheduled, [&](Scheduled& entry) {
        if (entry.Due > _now)
            return false;
        due.push_back(std::move(entry));
        return true;
    });
    // Order decides, not Due. If an action is scheduled at 0 with a delay of 4 and another at 1
    // with no delay, a single step that takes the clock past 4 runs the first one first.
    std::sort(due.begin(), due.end(),
              [](const Scheduled& a, const Scheduled& b) { return a.Order < b.Order; });
    // The actions run from a separate list, so what they schedule goes into _scheduled untouched
    // by this loop, and even a delay of 0 waits for the next Update.
    for (Scheduled& entry : due)
        entry.Action();
}

void LocalStore::Initialize(std::weak_ptr<IStoreListener> listener, std::vector<ProductDefinition> products) {
    // Compares owners rather than locked pointers, which also works when a listener has expired.
    const bool sameListener = !_listener.owner_before(listener) && !listener.owner_before(_listener);
    if ((_initializing || _initialized) && (sameListener || listener.expired())) {
        Log(LogKind::Warning, "The store is initialised already; the second request is ignored");
        return;
    }
    // A restarted game asks again with a listener of its own: it takes over (the latest listener
    // hears everything from now on) and is told the store is ready, with the open transactions.
    _listener = std::move(listener);
    _requested = std::move(products);
    // The completion already scheduled will serve the new listener and product list, so a second
    // one is not needed.
    if (_initializing)
        return;
    // Until completion runs again, new purchases are refused as PurchasingUnavailable.
    _initialized = false;
    _initializing = true;
    // With the default 0.5 seconds and steps of 0.2, the clock reads 0.2, 0.4, 0.6, and the third
    // Update completes the initialisation.
    const double delay = _options.Mode == StoreMode::Slow ? _options.SlowSeconds : _options.InitSeconds;
    Schedule(delay, [this] { CompleteInitialization(); });
}

void LocalStore::CompleteInitialization() {
    _initializing = false;
    const auto fail = [this](InitializationFailureReason reason) {
        Log(LogKind::Log, "Initialisation failed: " + std::string(InitializationFailureReasonName(reason)));
        if (auto listener = _listener.lock())
            listener->OnInitializeFailed(reason);
    };
    switch (_options.Mode) {
        case StoreMode::Unavailable:
            return fail(InitializationFailureReason::PurchasingUnavailable);
        case StoreMode::NoProducts:
            return fail(InitializationFailureReason::NoProductsAvailable);
        case StoreMode::AppNotKnown:
            return fail(InitializationFailureReason::AppNotKnown);
        default:
            break;
    }
    // Without its journal the store could take money it cannot account for: it does not open.
    if (!_journal) {
        Result<std::unique_ptr<TransactionJournal>> opened = TransactionJournal::Open(_options.JournalFile);
        if (!opened) {
            Log(LogKind::Error, opened.Error());
            return fail(InitializationFailureReason::PurchasingUnavailable);
        }
        _journal = std::move(*opened);
    }
    _products.clear();
    for (const ProductDefinition& definition : _requested) {
        const Product* known = _catalogue.Find(definition.Id);
        if (known == nullptr) {
            Log(LogKind::Warning, "The catalogue has no product \"" + definition.Id + "\"");
            continue;
        }
        Product product = *known;
        product.Definition.Type = definition.Type;
        _products.push_back(std::move(product));
    }
    if (_products.empty())
        return fail(InitializationFailureReason::NoProductsAvailable);
    _initialized = true;
    auto listener = _listener.lock();
    if (!listener)
        return;
    listener->OnInitialized(shared_from_this(), shared_from_this());
    // What was paid for but not finished (a crash, or a game that had not saved its grant yet).
    for (const TransactionJournal::Entry& entry : _journal->Unfinished()) {
        Log(LogKind::Log,
            "Delivering the unfinished transaction " + entry.Id + " (" + entry.ProductId + ") again");
        Deliver(entry.Id, entry.ProductId);
    }
}

const Product* LocalStore::FindProduct(std::string_view id) const {
    for (const Product& product : _products) {
        if (product.Definition.Id == id)
            return &product;
    }
    return nullptr;
}

void LocalStore::FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
    // Reported through the schedule, so the listener never hears of a failure inside its own
    // InitiatePurchase call.
    Schedule(0.0, [this, productId, reason] {
        Log(LogKind::Log,
            "Purchase of " + productId + " failed: " + std::string(PurchaseFailureReasonName(reason)));
        auto listener = _listener.lock();
        if (!listener)
            return;
        // A product the store does not sell still needs a record to name it.
        Product unknown;
        unknown.Definition.Id = productId;
        // Looked up when the notice goes out, since the product list may have been rebuilt after
        // the failure.
        const Product* product = FindProduct(productId);
        listener->OnPurchaseFailed(product != nullptr ? *product : unknown, reason);
    });
}

void LocalStore::InitiatePurchase(const Product& requested) {
    const std::string productId = requested.Definition.Id;
    if (!_initialized)
        return FailPurchase(productId, PurchaseFailureReason::PurchasingUnavailable);
    // One purchase runs at a time, from the question until Pay. The Pending mode refuses every
    // purchase as if another were still open.
    if (_purchaseInProgress || _options.Mode == StoreMode::Pending)
        return FailPurchase(productId, PurchaseFailureReason::ExistingPurchasePending);
    // The store's own record decides, not the one passed in, whose availability may be out of
    // date.
    const Product* product = FindProduct(productId);
    if (product == nullptr || !product->AvailableToPurchase)
        return FailPurchase(productId, PurchaseFailureReason::ProductUnavailable);
    _purchaseInProgress = true;
    // The answer may come after the store is gone; it then has no effect.
    std::weak_ptr<LocalStore> weak = weak_from_this();
    _confirmation->Ask(*product, [weak, productId](bool confirmed) {
        auto self = weak.lock();
        if (!self)
            return;
        if (!confirmed) {
            self->_purchaseInProgress = false;
            return self->FailPurchase(productId, PurchaseFailureReason::UserCancelled);
        }
        // Even with a delay of 0, Pay runs from Update and not inside the dialogue's callback. The
        // action lies in the store's own list, so a plain pointer avoids the store owning itself.
        self->Schedule(self->PaymentDelay(), [raw = self.get(), productId] { raw->Pay(productId); });
    });
}

void LocalStore::Pay(const std::string& productId) {
    // Cleared first, so every outcome below frees the store, and the listener may start the next
    // purchase from within ProcessPurchase.
    _purchaseInProgress = false;
    if (_options.Mode == StoreMode::Decline)
        return FailPurchase(productId, PurchaseFailureReason::PaymentDeclined);
    if (_options.ForcedFailure)
        return FailPurchase(productId, *_options.ForcedFailure);
    const std::string transactionId = NewTransactionId();
    // Must come before Deliver: a crash after this line leaves an entry to deliver again, while a
    // failed write ends the purchase before the game grants anything.
    if (!_journal->Record(transactionId, productId, WallClock::Now()))
        return FailPurchase(productId, PurchaseFailureReason::Unknown);
    Log(LogKind::Log, "Paid " + productId + " (transaction " + transactionId + ")");
    ReachStep(Step::JournalRecorded);
    Deliver(transactionId, productId);
}

void LocalStore::Deliver(const std::string& transactionId, const std::string& productId) {
    auto listener = _listener.lock();
    const Product* product = FindProduct(productId);
    // The entry is left unfinished in the journal, so a later initialisation can deliver it once a
    // listener and the product are there.
    if (!listener || product == nullptr) {
        Log(LogKind::Warning, "The transaction " + transactionId + " stays open: nobody takes " + productId);
        return;
    }
    const PurchaseProcessingResult result =
        listener->ProcessPurchase(PurchaseEventArgs{*product, transactionId});
    // Read again after the call, because the listener may have confirmed the transaction inside
    // ProcessPurchase. Only an entry still Purchased moves to granted, so a finished one is not
    // set back.
    const std::optional<TransactionJournal::Entry> entry = _journal->Find(transactionId);
    if (entry && entry->TransactionState == TransactionJournal::State::Purchased)
        _journal->MarkGranted(transactionId, WallClock::Now());
    // Any other answer leaves the transaction open until ConfirmPendingPurchase, or until it is
    // delivered again at the next initialisation.
    if (result == PurchaseProcessingResult::Complete)
        Finish(transactionId);
}

void LocalStore::ConfirmPendingPurchase(const Product& product, std::string_view transactionId) {
    const std::optional<TransactionJournal::Entry> entry =
        _journal ? _journal->Find(transactionId) : std::optional<TransactionJournal::Entry>{};
    // Before the journal is open no transaction can match. The product must match too, so a wrong
    // pair of product and id finishes nothing.
    if (!entry || entry->ProductId != product.Definition.Id) {
        Log(LogKind::Warning,
            "No open transaction " + std::string(transactionId) + " of " + product.Definition.Id);
        return;
    }
    Finish(std::string(transactionId));
}

void LocalStore::Finish(const std::string& transactionId) {
    ReachStep(Step::BeforeFinish);
    if (!_journal->MarkFinished(transactionId, WallClock::Now()))
        Log(LogKind::Warning, "The transaction " + transactionId + " was finished already");
}

}  // namespace Engine
