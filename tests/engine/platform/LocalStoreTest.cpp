/*
 * Runs the local store on a temporary journal file with a listener that writes each callback down
 * as a string, so a test can compare exactly what was told and in which order. The store answers
 * nothing at once: Initialize and InitiatePurchase only ask, and a later Update with enough
 * seconds delivers the answer. Calling Start again builds a new store on the same journal file,
 * which is how the tests imitate a restart of the game.
 */
#include <gtest/gtest.h>

#include "engine/base/ResourceStore.h"
#include "engine/platform/LocalStore.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Engine {
namespace {

// Records what the store tells and answers purchases as told.
struct RecordingListener final : IStoreListener {
    std::vector<std::string> Heard;
    // Set this before the Update that delivers a purchase; Pending leaves the transaction open.
    PurchaseProcessingResult Answer = PurchaseProcessingResult::Complete;
    std::shared_ptr<IStoreController> Controller;
    // Kept so that a test can tell a repeated delivery from a new purchase of the same product.
    std::string LastTransaction;

    void OnInitialized(std::shared_ptr<IStoreController> controller,
                       std::shared_ptr<IExtensionProvider>) override {
        Controller = std::move(controller);
        Heard.push_back("initialised");
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        Heard.push_back("init failed " + std::string(InitializationFailureReasonName(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
        Heard.push_back("paid " + purchase.PurchasedProduct.Definition.Id);
        LastTransaction = purchase.TransactionId;
        return Answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        Heard.push_back("failed " + product.Definition.Id + " " +
                        std::string(PurchaseFailureReasonName(reason)));
    }
};

class LocalStoreTest : public testing::Test {
protected:
    // The root has to be set before Start loads the catalogue from the assets.
    LocalStoreTest() { ResourceStore::SetRoot(TAVLIN_ASSETS_DIR); }

    // Each call replaces Listener with a fresh one, so Heard starts empty and shows only what the
    // new store tells. In "store = Start()" the old store is released after the new one has been
    // built, so for a moment both exist on the same journal file.
    std::shared_ptr<LocalStore> Start(StoreMode mode = StoreMode::Normal) {
        LocalStore::Options options;
        options.Mode = mode;
        options.JournalFile = folder.Path() / TransactionJournal::FileName;
        Listener = std::make_shared<RecordingListener>();
        // The automatic confirmation stands in for the dialogue, so a purchase is paid without
        // anyone tapping a button.
        auto store = std::make_shared<LocalStore>(options, ProductCatalogue::Load().Value(),
                                                  std::make_shared<AutoPurchaseConfirmation>(true));
        store->Initialize(Listener, {{"offer1"}, {"offer2"}, {"offer3"}, {"offer4"}});
        return store;
    }

    TavlinTest::LogCapture logs;
    // Lives as long as the test, so every store a test starts finds the journal of the one before.
    TavlinTest::TemporaryFolder folder;
    std::shared_ptr<RecordingListener> Listener;
};

TEST_F(LocalStoreTest, InitialisesLaterWithTheKnownProductsAndItsFailureModes) {
    auto store = Start();
    EXPECT_TRUE(Listener->Heard.empty()) << "asynchronous";
    store->Update(0.6);
    EXPECT_EQ(Listener->Heard, std::vector<std::string>{"initialised"});
    ASSERT_EQ(store->Products().size(), 3u) << "offer4 is not in the catalogue";
    EXPECT_EQ(store->FindProduct("offer3")->Metadata.LocalizedPriceString, "19,99 €");

    const std::vector<std::pair<StoreMode, std::string>> failures{
        {StoreMode::Unavailable, "init failed PurchasingUnavailable"},
        {StoreMode::NoProducts, "init failed NoProductsAvailable"},
        {StoreMode::AppNotKnown, "init failed AppNotKnown"}};
    for (const auto& [mode, heard] : failures) {
        SCOPED_TRACE(heard);
        store = Start(mode);
        store->Update(1.0);
        // Comparing the whole list also proves that no "initialised" came before or after the
        // failure.
        EXPECT_EQ(Listener->Heard, std::vector<std::string>{heard});
        EXPECT_FALSE(store->IsInitialized());
    }
}

TEST_F(LocalStoreTest, SlowModeTakesSecondsToStartAndToPay) {
    auto store = Start(StoreMode::Slow);
    store->Update(1.0);
    EXPECT_TRUE(Listener->Heard.empty());
    // One second was too short; 4.5 s in total is enough. The payment below is checked with the
    // same two steps.
    store->Update(3.5);
    ASSERT_TRUE(store->IsInitialized());
    store->InitiatePurchase(*store->FindProduct("offer1"));
    store->Update(1.0);
    // The one entry is still "initialised"; the payment has not been delivered.
    EXPECT_EQ(Listener->Heard.size(), 1u);
    EXPECT_TRUE(store->IsPurchaseInProgress());
    store->Update(3.5);
    EXPECT_EQ(Listener->Heard.back(), "paid offer1");
}

TEST_F(LocalStoreTest, APendingAnswerKeepsTheTransactionOpenUntilConfirmedAndDeliversItAtTheNextStart) {
    auto store = Start();
    store->Update(1.0);
    Listener->Answer = PurchaseProcessingResult::Pending;
    store->InitiatePurchase(*store->FindProduct("offer2"));
    store->Update(0.1);
    // Copied out because the next Start replaces Listener.
    const std::string transaction = Listener->LastTransaction;
    ASSERT_FALSE(transaction.empty());
    // A Pending answer stops the row at Granted. It is not Finished, and that is why the next
    // start delivers it again.
    EXPECT_EQ(store->Journal()->Find(transaction)->TransactionState, TransactionJournal::State::Granted);

    store = Start();
    store->Update(1.0);
    EXPECT_EQ(Listener->Heard, (std::vector<std::string>{"initialised", "paid offer2"}));
    EXPECT_EQ(Listener->LastTransaction, transaction) << "the same transaction again";
    Listener->Controller->ConfirmPendingPurchase(*store->FindProduct("offer2"), transaction);
    EXPECT_EQ(store->Journal()->Find(transaction)->TransactionState, TransactionJournal::State::Finished);

    store = Start();
    store->Update(1.0);
    // Once the row is Finished, a further start has nothing left to deliver.
    EXPECT_EQ(Listener->Heard, std::vector<std::string>{"initialised"});
}

TEST_F(LocalStoreTest, PurchasesBeforeInitialisationOrOfUnknownProductsFail) {
    auto store = Start();
    Product unknown;
    // The id exists in the catalogue, so the failure can only come from the store not being ready
    // yet.
    unknown.Definition.Id = "offer1";
    store->InitiatePurchase(unknown);
    // Long enough to deliver the failure but far too short for initialisation, so the list holds
    // the failure alone.
    store->Update(0.01);
    EXPECT_EQ(Listener->Heard, std::vector<std::string>{"failed offer1 PurchasingUnavailable"});
    store->Update(1.0);
    unknown.Definition.Id = "offer9";
    store->InitiatePurchase(unknown);
    store->Update(0.01);
    EXPECT_EQ(Listener->Heard.back(), "failed offer9 ProductUnavailable");
}

TEST_F(LocalStoreTest, ARestartedGamesListenerTakesOverAndHearsTheOpenTransactions) {
    auto store = Start();
    store->Update(1.0);
    // Holds on to the first listener so that the test can check later that it hears nothing new.
    const std::shared_ptr<RecordingListener> first = Listener;
    first->Answer = PurchaseProcessingResult::Pending;
    store->InitiatePurchase(*store->FindProduct("offer1"));
    store->Update(0.1);
    ASSERT_EQ(first->Heard.back(), "paid offer1");

    // The same listener asking again is a mistake and is ignored.
    store->Initialize(first, {{"offer1"}});
    store->Update(1.0);
    EXPECT_EQ(first->Heard, (std::vector<std::string>{"initialised", "paid offer1"}));
    // Still three products although the repeated call asked for one: it changed nothing.
    EXPECT_EQ(store->Products().size(), 3u);

    // A restarted game makes a listener of its own while the old one may still live.
    auto second = std::make_shared<RecordingListener>();
    store->Initialize(second, {{"offer1"}, {"offer2"}});
    store->Update(1.0);
    // The open purchase moves to the new listener, whose Answer is Complete by default.
    EXPECT_EQ(second->Heard, (std::vector<std::string>{"initialised", "paid offer1"}));
    EXPECT_EQ(first->Heard.size(), 2u) << "the old listener hears nothing more";
    EXPECT_EQ(store->Products().size(), 2u) << "the products the new game asked for";
    store->InitiatePurchase(*store->FindProduct("offer2"));
    store->Update(0.1);
    EXPECT_EQ(second->Heard.back(), "paid offer2");
    // One row for each purchase: delivering offer1 a second time added none.
    EXPECT_EQ(store->Journal()->All().size(), 2u) << "one journal across both";
}

}  // namespace
}  // namespace Engine
