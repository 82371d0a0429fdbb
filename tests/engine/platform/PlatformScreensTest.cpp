/*
 * Plays through the rewarded video overlay and the purchase dialogue as a player would, in a
 * headless world drawn into memory at 1080 by 1920. The harness moves time and frames, the driver
 * taps buttons by their label and dumps the visible text, and the offscreen renderer lets a test
 * read single pixels. Each test then compares the events that its service or store sent with the
 * order a player's actions should cause, and checks that the screen's object is gone at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/base/ResourceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalRewardedVideoService.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/PurchaseDialog.h"
#include "engine/platform/RewardedVideoOverlay.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "support/LogCapture.h"

namespace Engine {
namespace {

// A headless engine with an offscreen renderer and a player's finger.
class PlatformScreensTest : public testing::Test {
protected:
    // The display is installed into the harness's world, and the driver gets a callback to step
    // the harness itself, so input and screenshots can run frames.
    PlatformScreensTest()
        : display(DisplaySystem::Install(harness.GetWorld(),
                                         std::make_unique<OffscreenRenderer>(PixelSize{1080, 1920}), false)),
          driver(harness.GetWorld(), display, [this] { harness.Step(); }) {
        ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
    }

    // The cast holds because the constructor installs an OffscreenRenderer.
    OffscreenRenderer& Offscreen() { return static_cast<OffscreenRenderer&>(display.GetRenderer()); }
    // A screenshot that fails marks the test as failed but lets it run on.
    std::filesystem::path Shot(const std::string& name) {
        const std::filesystem::path file = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / name;
        const Engine::Result<void> shot = driver.Screenshot(file);
        EXPECT_TRUE(shot.Ok()) << shot.Error();
        return file;
    }
    // Counts distinct colours on every ninth pixel both ways, 120 by 214 samples, as a rough sign
    // that something was really drawn; an empty or flat frame gives very few.
    std::size_t Colours() {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < 1920; y += 9) {
            for (int x = 0; x < 1080; x += 9) {
                const Color c = Offscreen().PixelAt(x, y);
                // Packs red, green and blue into one number, so pure red becomes 16711680; alpha
                // is left out.
                colours.insert(ToByte(c.R) << 16 | ToByte(c.G) << 8 | ToByte(c.B));
            }
        }
        return colours.size();
    }

    TavlinTest::LogCapture logs;
    // Must stay declared before display and driver: members are built in this order, and both of
    // those use the harness.
    TestHarness harness;
    DisplaySystem& display;
    InputDriver driver;
};

TEST_F(PlatformScreensTest, TheVideoOverlayPlaysACountdownAndItsCloseButtonEndsIt) {
    LocalRewardedVideoService::Options options;
    auto service = LocalRewardedVideoService::Install(harness.GetWorld(), options);
    std::vector<std::string> events;
    const Engine::Connection opened =
        service->RewardedVideoOnAdOpenedEvent().Connect([&] { events.push_back("opened"); });
    const Engine::Connection rewarded = service->RewardedVideoOnAdRewardedEvent().Connect(
        [&](const AdPlacement& placement) { events.push_back("rewarded " + placement.PlacementName); });
    const Engine::Connection closed =
        service->RewardedVideoOnAdClosedEvent().Connect([&] { events.push_back("closed"); });
    service->Init("5e1a7c3d", {AdUnit::RewardedVideo});
    // The video is not there right after Init; it needs this time to become available.
    harness.AdvanceTime(3.1, 0.1);
    ASSERT_TRUE(service->IsRewardedVideoAvailable());
    service->ShowRewardedVideo("test");
    harness.AdvanceTime(4.3, 0.1);
    EXPECT_FALSE(driver.TapUi("Close")) << "no close button while the countdown runs";
    Shot("ad-overlay.png");
    EXPECT_GT(Colours(), 40u);
    EXPECT_LT(Offscreen().PixelAt(20, 20).R, 0.1f) << "the dark backdrop covers the screen";
    // With 4.3 s gone the label still promises 11 s, which the next 11.0 s of time use up.
    EXPECT_NE(driver.DumpUi().find("Reward in 11 s"), std::string::npos) << driver.DumpUi();

    harness.AdvanceTime(11.0, 0.1);
    Shot("ad-overlay-finished.png");
    // The reward comes when the countdown ends, while the overlay is still open; closing is a
    // separate event.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded test"}));
    ASSERT_TRUE(driver.TapUi("Close"));
    harness.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded test", "closed"}));
    EXPECT_EQ(harness.GetWorld().FindObject(RewardedVideoOverlay::ObjectName), nullptr);
}

TEST_F(PlatformScreensTest, ThePurchaseDialogueShowsProductAndPriceAndAnswersItsButtons) {
    LocalStore::Options options;
    // No confirmation is passed in this time, so the store asks the player through its dialogue.
    // The world drives the store, so AdvanceTime and Step take the place of calling Update.
    options.JournalFile = harness.DataDirectory() / TransactionJournal::FileName;
    auto store = LocalStore::Install(harness.GetWorld(), options, ProductCatalogue::Load().Value());

    // A listener that records what it hears and takes every purchase.
    struct Listener final : IStoreListener {
        std::vector<std::string> Heard;
        void OnInitialized(std::shared_ptr<IStoreController>, std::shared_ptr<IExtensionProvider>) override {
            Heard.push_back("initialised");
        }
        void OnInitializeFailed(InitializationFailureReason) override { Heard.push_back("init failed"); }
        PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
            Heard.push_back("paid " + purchase.PurchasedProduct.Definition.Id);
            // Complete closes the transaction at once, which the journal check at the end relies
            // on.
            return PurchaseProcessingResult::Complete;
        }
        void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
            Heard.push_back("failed " + product.Definition.Id + " " +
                            std::string(PurchaseFailureReasonName(reason)));
        }
    };
    auto listener = std::make_shared<Listener>();
    store->Initialize(listener, {{"offer1"}, {"offer2"}, {"offer3"}});
    harness.AdvanceTime(0.6);
    ASSERT_TRUE(store->IsInitialized());

    store->InitiatePurchase(*store->FindProduct("offer2"));
    // Gives the dialogue frames to appear and be drawn before the screenshot reads it.
    harness.Step(2);
    Shot("purchase-dialog.png");
    const std::string ui = driver.DumpUi();
    EXPECT_NE(ui.find("4,99 €"), std::string::npos) << ui;
    EXPECT_NE(ui.find("Gem chest and two lab dogs"), std::string::npos) << ui;
    // 540, 960 is the exact centre of the 1080 by 1920 screen.
    EXPECT_GT(Offscreen().PixelAt(540, 960).R, 0.9f) << "the light card in the middle";

    // The first purchase has to end before the next one starts; cancelling is reported as a
    // failure with its own reason.
    ASSERT_TRUE(driver.TapUi("Cancel"));
    harness.Step(2);
    store->InitiatePurchase(*store->FindProduct("offer3"));
    harness.Step(2);
    ASSERT_TRUE(driver.TapUi("Buy"));
    harness.Step(2);
    EXPECT_EQ(listener->Heard,
              (std::vector<std::string>{"initialised", "failed offer2 UserCancelled", "paid offer3"}));
    EXPECT_EQ(harness.GetWorld().FindObject(PurchaseDialog::ObjectName), nullptr);
    // Only offer3 is in the journal: a cancelled purchase leaves no row.
    ASSERT_EQ(store->Journal()->All().size(), 1u);
    EXPECT_EQ(store->Journal()->All()[0].TransactionState, TransactionJournal::State::Finished);
}

}  // namespace
}  // namespace Engine
