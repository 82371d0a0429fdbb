/*
 * Covers a purchase from Buy through the store and the payment manager to the player model and the
 * save on disk. Time in the store moves only when a test calls Update: one update initialises it
 * and delivers transactions left open, later ones answer purchases. Two records outlive a restart,
 * the store's transaction journal and the grant ledger, whose path is derived from the save
 * file's. Several tests write those records by hand to set up the state a crash would leave, then
 * call Restart, which rebuilds model, store and manager from disk. The result is then read from
 * the gems, the dogs, the model's events and the log.
 */
#include "services/ServicesTestSupport.h"

#include <fstream>

#include "engine/platform/LocalStore.h"
#include "engine/platform/ProductCatalogue.h"
#include "model/SaveFileStore.h"
#include "services/payments/GrantLedger.h"
#include "services/payments/PaymentManager.h"
#include "services/payments/SimplePayments.h"

namespace Tavlin::Testing {
namespace {

// A store that only records what it was asked to initialise with.
class RecordingStore final : public Engine::IStoreService {
public:
    void Initialize(std::weak_ptr<Engine::IStoreListener> listener,
                    std::vector<Engine::ProductDefinition> products) override {
        // The listener is kept but never called back, so a manager built on this store stays
        // uninitialised.
        Listener = std::move(listener);
        Products = std::move(products);
    }
    std::weak_ptr<Engine::IStoreListener> Listener;
    std::vector<Engine::ProductDefinition> Products;
};

// Events of the model hub the shop cares about.
struct OfferEvents {
    // Both handlers capture this, so an OfferEvents must stay where it was built for as long as it
    // is subscribed.
    explicit OfferEvents(Corvane::EventAggregator& hub)
        : _bought(hub.Subscribe<OfferBoughtEvent>(Corvane::EventHandler<OfferBoughtEvent>::FromCallable(
              [this](const OfferBoughtEvent& evt) { Lines.push_back("bought " + evt.OfferId); }))),
          _failed(hub.Subscribe<OfferFailedEvent>(Corvane::EventHandler<OfferFailedEvent>::FromCallable(
              [this](const OfferFailedEvent& evt) { Lines.push_back("failed " + evt.OfferId); }))) {}
    // Declared before the subscriptions, so it exists before a handler can write to it and is
    // destroyed after them.
    std::vector<std::string> Lines;

private:
    Corvane::EventSubscription _bought;
    Corvane::EventSubscription _failed;
};

class PaymentsTest : public ServicesTest {
protected:
    void TearDown() override {
        // The manager was built on the store, so it goes first.
        Manager.reset();
        Store.reset();
        ServicesTest::TearDown();
    }

    // A store and payment manager as at a start; the store is initialised when ready is true.
    void StartStore(Engine::StoreMode mode = Engine::StoreMode::Normal, bool confirm = true,
                    bool ready = true, std::optional<Engine::PurchaseFailureReason> forced = std::nullopt) {
        // The old pair goes before the new one is made, so that the new store does not share the
        // journal file with its predecessor.
        Manager.reset();
        Store.reset();
        Engine::LocalStore::Options options;
        options.Mode = mode;
        options.ForcedFailure = forced;
        // Kept in the data directory, so a store made later in the same test finds the rows of the
        // one before.
        options.JournalFile = DataDir() / Engine::TransactionJournal::FileName;
        Confirmation = std::make_shared<Engine::AutoPurchaseConfirmation>(confirm);
        Store = std::make_shared<Engine::LocalStore>(options, Engine::ProductCatalogue::Load().Value(),
                                                     Confirmation);
        Manager = std::make_unique<PaymentManager>(*Host, *Store);
        // The ledger must be ready before the first update, because that update can deliver open
        // transactions and the ledger decides whether they were granted before.
        Manager->PrepareLedger();
        if (ready)
            Store->Update(1.0);
    }
    // A restart: a new model context from the save on disk, then a new store.
    void Restart(bool ready = true) {
        // Manager and store work on the current model, so both are gone before StartModel replaces
        // it. Whatever mode the test began with, the new store is a normal one that confirms
        // purchases.
        Manager.reset();
        Store.reset();
        StartModel();
        StartStore(Engine::StoreMode::Normal, true, ready);
    }
    int DogsOf(int defId) {
        int count = 0;
        for (const EntityInstanceData& dog : State().EntityInstances)
            count += dog.DefId == defId ? 1 : 0;
        return count;
    }

    std::shared_ptr<Engine::AutoPurchaseConfirmation> Confirmation;
    std::shared_ptr<Engine::LocalStore> Store;
    std::unique_ptr<PaymentManager> Manager;
};

TEST_F(PaymentsTest, ProductsAreRegisteredInOrderAsConsumables) {
    RecordingStore store;
    // Building the manager is enough to hand the products to the store; nothing else is called.
    PaymentManager manager(*Host, store);
    ASSERT_EQ(store.Products.size(), 3u);
    const std::vector<std::string> ids{"offer1", "offer2", "offer3"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(store.Products[i].Id, ids[i]);
        EXPECT_EQ(store.Products[i].Type, Engine::ProductType::Consumable);
    }
    // The manager announces the start of initialisation, yet stays uninitialised because this
    // store never answers.
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "Initializing store listener..."), 1);
    EXPECT_FALSE(manager.Payments().IsInitialized());
}

TEST_F(PaymentsTest, PriceTextBeforeInitialisationIsErrorWithTwoErrorLines) {
    StartStore(Engine::StoreMode::Normal, true, false);
    EXPECT_EQ(Manager->Payments().GetPriceText("offer1"), "error");
    const std::vector<std::string> errors = Logs.OfKind(Engine::LogKind::Error);
    // One line comes from asking for the price and one gives the reason; the size is asserted
    // before both are indexed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Cannot get price for shop offer. ProductId = offer1");
    EXPECT_NE(errors[1].find("not initialised"), std::string::npos);
    EXPECT_FALSE(Manager->Payments().Buy("offer1")) << "a store that is not ready has no products";
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "no product with the id offer1"), 1);

    // The same update that StartStore leaves out when ready is false.
    Store->Update(1.0);
    EXPECT_TRUE(Manager->Payments().IsInitialized());
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "Payments initialization successful."), 1);
    EXPECT_EQ(Manager->Payments().GetPriceText("offer2"), "4,99 €");
    // An unknown product reads "error" even in an initialised store, so the text alone does not
    // tell the two cases apart.
    EXPECT_EQ(Manager->Payments().GetPriceText("offer9"), "error");
}

TEST_F(PaymentsTest, BuyingOffer2GrantsItOnceRaisesOfferBoughtAndSavesBeforeTheTransactionIsFinished) {
    StartStore();
    OfferEvents events(Host->Model->GetEventAggregator());
    // Gems are compared with the balance before the purchase, so the tests do not depend on what a
    // new player starts with.
    const int gems = Gems();
    EXPECT_TRUE(Manager->Payments().Buy("offer2"));
    Store->Update(0.1);
    EXPECT_EQ(events.Lines, std::vector<std::string>{"bought offer2"});
    // offer2 gives 100 gems and one dog each of the definitions 4 and 5.
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(DogsOf(4), 1);
    EXPECT_EQ(DogsOf(5), 1);
    const auto rows = Store->Journal()->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ProductId, "offer2");
    EXPECT_EQ(rows[0].TransactionState, Engine::TransactionJournal::State::Finished);
    // The finished state alone would not show that the grant was noted on the way, so its time is
    // checked as well.
    EXPECT_GT(rows[0].GrantedAt, 0.0);
    EXPECT_TRUE(Manager->Ledger()->IsGranted(rows[0].Id));

    // The grant is in the save on disk, not only in memory.
    Restart();
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(DogsOf(4), 1);
}

TEST_F(PaymentsTest, FailedPurchasesRaiseOfferFailedAndChangeNothing) {
    struct Case {
        std::string Name;
        Engine::StoreMode Mode;
        bool Confirm;
        std::optional<Engine::PurchaseFailureReason> Forced;
    };
    const std::vector<Case> cases{
        {"cancelled", Engine::StoreMode::Normal, false, std::nullopt},
        {"declined", Engine::StoreMode::Decline, true, std::nullopt},
        {"pending", Engine::StoreMode::Pending, true, std::nullopt},
        {"signature invalid", Engine::StoreMode::Normal, true,
         Engine::PurchaseFailureReason::SignatureInvalid},
        {"duplicate", Engine::StoreMode::Normal, true, Engine::PurchaseFailureReason::DuplicateTransaction},
        {"unknown", Engine::StoreMode::Normal, true, Engine::PurchaseFailureReason::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartStore(c.Mode, c.Confirm, true, c.Forced);
        OfferEvents events(Host->Model->GetEventAggregator());
        // Comparing the whole serialised player catches any change, not only one to gems or dogs.
        const std::string before = Player().Serialize();
        // True means only that the purchase was started. Its failure arrives later as an event, so
        // callers must not take the return value for success.
        EXPECT_TRUE(Manager->Payments().Buy("offer2"));
        Store->Update(0.1);  // the payment
        Store->Update(0.1);  // its failure
        EXPECT_EQ(events.Lines, std::vector<std::string>{"failed offer2"});
        EXPECT_EQ(Player().Serialize(), before);
        // The cases share one journal file, so an empty journal also shows that no earlier case
        // left a row behind.
        EXPECT_TRUE(Store->Journal()->All().empty());
    }
}

TEST_F(PaymentsTest, InitialisationFailuresLeaveTheStoreLoading) {
    for (const Engine::StoreMode mode :
         {Engine::StoreMode::Unavailable, Engine::StoreMode::NoProducts, Engine::StoreMode::AppNotKnown}) {
        SCOPED_TRACE(std::string(Engine::StoreModeName(mode)));
        // The log is not cleared between the modes, so each pass counts from what is already
        // there.
        const int before = CountLogs(Engine::LogKind::Log, "Payments initialization failed.");
        StartStore(mode);
        // StartStore has already updated once. Ten more seconds show that the failure is reported
        // a single time and that the store does not recover later.
        Store->Update(10.0);
        EXPECT_FALSE(Manager->Payments().IsInitialized());
        EXPECT_EQ(CountLogs(Engine::LogKind::Log, "Payments initialization failed."), before + 1);
        EXPECT_FALSE(Manager->Payments().Buy("offer1"));
    }
}

TEST_F(PaymentsTest, ASecondPurchaseWhileOneAwaitsItsAnswerFailsAsPending) {
    StartStore(Engine::StoreMode::Slow);
    // A slow store may need longer than the one second StartStore gives it, so the test waits
    // before it buys.
    Store->Update(10.0);
    OfferEvents events(Host->Model->GetEventAggregator());
    EXPECT_TRUE(Manager->Payments().Buy("offer1"));
    // Accepted like the first one; the refusal comes as an event at the next update.
    EXPECT_TRUE(Manager->Payments().Buy("offer3"));
    // Long enough for the refusal of offer3, too short for the answer to offer1.
    Store->Update(0.1);
    EXPECT_EQ(events.Lines, std::vector<std::string>{"failed offer3"});
    Store->Update(5.0);
    // The refused purchase does not disturb the one that was waiting: offer1 still arrives, after
    // the failure.
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"failed offer3", "bought offer1"}));
}

TEST_F(PaymentsTest, AnOpenTransactionIsDeliveredAgainAtTheNextStartAndGrantedOnce) {
    StartStore();
    // Paid, but the game never heard of it (a crash right after the journal row).
    ASSERT_TRUE(Store->Journal()->Record("local-crashed", "offer1", Now));
    const int gems = Gems();
    // The journal row is still open, so the new store delivers it while it initialises and offer1
    // is granted without a new purchase.
    Restart();
    EXPECT_EQ(Gems(), gems + 20);
    EXPECT_EQ(DogsOf(3), 1);
    EXPECT_EQ(Store->Journal()->Find("local-crashed")->TransactionState,
              Engine::TransactionJournal::State::Finished);
    // A second restart, because a transaction that was granted but not finished would be delivered
    // once more here.
    Restart();
    EXPECT_EQ(Gems(), gems + 20) << "finished: not delivered again";
}

TEST_F(PaymentsTest, ADeliveryTheSaveAlreadyHoldsIsFinishedWithoutGrantingAgain) {
    StartStore();
    // Manager and store go first, so that from here on the test alone writes the journal and the
    // ledger.
    Manager.reset();
    Store.reset();
    // Grants the offer on the model directly, as the game would have done for the transaction
    // below.
    Host->Model->GetPlayerModel().CommandBuyOffer("offer3");
    // Read after the grant, so an unchanged balance means no second one; a repeat of offer3 would
    // add another 500.
    const int gems = Gems();
    // A second paid transaction the game granted and saved, but the store never finished.
    {
        auto journal = Engine::TransactionJournal::Open(DataDir() / Engine::TransactionJournal::FileName)
                           .ValueOr(nullptr);
        ASSERT_TRUE(journal->Record("local-again", "offer3", Now));
        ASSERT_TRUE(journal->MarkGranted("local-again", Now));
    }
    GrantLedger ledger(Host->Model->SaveFilePath());
    ASSERT_TRUE(ledger.Load());
    // The digest is taken from the player with the offer already in it. Nothing may change the
    // player between this line and the save, or the note would not match the save at the next
    // start and the offer would be granted again.
    ASSERT_TRUE(ledger.AddPending("local-again", "offer3", SaveFileStore::Digest(Player().Serialize())));
    ASSERT_TRUE(Host->Model->SaveProgress());
    Restart();
    EXPECT_EQ(Gems(), gems) << "the pending note matched the save: granted before";
    EXPECT_EQ(Store->Journal()->Find("local-again")->TransactionState,
              Engine::TransactionJournal::State::Finished);
    EXPECT_EQ(CountLogs(Engine::LogKind::Log, "local-again (offer3) was granted before"), 1);
}

TEST_F(PaymentsTest, APendingNoteWhoseSaveNeverArrivedIsDroppedAndTheGrantRedone) {
    StartStore();
    ASSERT_TRUE(Store->Journal()->Record("local-lost", "offer1", Now));
    // The journal calls the transaction granted, but that does not settle it: the grant counts
    // only if the ledger's note fits the save.
    ASSERT_TRUE(Store->Journal()->MarkGranted("local-lost", Now));
    {
        GrantLedger ledger(Host->Model->SaveFilePath());
        ASSERT_TRUE(ledger.Load());
        // A digest that fits no save stands for a crash after the note and before the save was
        // written.
        ASSERT_TRUE(ledger.AddPending("local-lost", "offer1",
                                      SaveFileStore::Digest("a save that was never written")));
    }
    const int gems = Gems();
    Restart();
    EXPECT_EQ(Gems(), gems + 20);
    EXPECT_TRUE(Manager->Ledger()->IsGranted("local-lost"));
}

TEST_F(PaymentsTest, AnUnreadableLedgerGrantsNothingAndKeepsTheTransactionOpen) {
    StartStore();
    ASSERT_TRUE(Store->Journal()->Record("local-open", "offer1", Now));
    // The temporary stream is closed at the end of this statement, so the broken text is on disk
    // before Restart reads it.
    std::ofstream(GrantLedger::PathFor(Host->Model->SaveFilePath())) << "{ not json";
    const int gems = Gems();
    Restart();
    EXPECT_EQ(Gems(), gems);
    // Without a readable ledger nobody can tell whether the offer was granted before. The
    // transaction therefore stays open, so the paid purchase is neither lost nor granted twice.
    EXPECT_NE(Store->Journal()->Find("local-open")->TransactionState,
              Engine::TransactionJournal::State::Finished);
    EXPECT_GE(CountLogs(Engine::LogKind::Error, "is not a ledger"), 1);
}

// A disk that refuses every write.
class FullDisk final : public Engine::FileOperations {
public:
    // Only opening for writing is replaced, and it fails with the error code of a full disk; the
    // other operations stay those of the base class.
    Engine::FileDescriptor OpenForWrite(const std::filesystem::path&, Engine::FilePermissions) override {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "open");
    }
};

TEST_F(PaymentsTest, APurchaseWhoseSaveCannotBeWrittenIsNotGrantedAndStaysOpenForTheNextStart) {
    StartStore();
    // Put in place after StartStore, so the ledger and the store are prepared while writing still
    // works. The journal is not affected, as the row checked below shows.
    Host->Model->SetFileOperations(std::make_shared<FullDisk>());
    OfferEvents events(Host->Model->GetEventAggregator());
    const std::string before = Player().Serialize();
    EXPECT_TRUE(Manager->Payments().Buy("offer1"));
    Store->Update(0.1);
    // Neither bought nor failed: the payment went through, so the shop must not report a failure,
    // and the offer has not been handed out yet.
    EXPECT_TRUE(events.Lines.empty());
    // The player in memory is as before too, so the game does not show goods that the save lacks.
    EXPECT_EQ(Player().Serialize(), before);
    const auto rows = Store->Journal()->All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].TransactionState, Engine::TransactionJournal::State::Finished);
    EXPECT_EQ(CountLogs(Engine::LogKind::Error, "the purchase of offer1 stays open"), 1);

    const int gems = Gems();
    // Restart builds a new model context, which can write again, and the open transaction is
    // granted from the journal.
    Restart();
    EXPECT_EQ(Gems(), gems + 20);
    EXPECT_EQ(Store->Journal()->Find(rows[0].Id)->TransactionState,
              Engine::TransactionJournal::State::Finished);
}

// The model alone checks that an offer has the id: a store's report of another product grants nothing.
TEST_F(PaymentsTest, AReportedProductWithoutAnOfferGrantsNothing) {
    StartStore();
    OfferEvents events(Host->Model->GetEventAggregator());
    const std::string before = Player().Serialize();
    // Called directly, since the store sells only products from its catalogue. The result is true
    // although nothing was granted, so it cannot be read as a sign that the player received
    // something.
    EXPECT_TRUE(Manager->OnPaymentSucceeded("offer7", "local-offer7"));
    EXPECT_EQ(Player().Serialize(), before);
    EXPECT_TRUE(events.Lines.empty());
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "\"offer7\", which is no offer"), 1);
}

}  // namespace
}  // namespace Tavlin::Testing
