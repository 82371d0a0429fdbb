/*
 * Plays a purchase and a rewarded video through to the tap that ends them, and checks what reaches
 * the player. The fixture puts an offscreen display over a harness world, installs the platform
 * services there and builds the payment and ad managers on them. A tap thus passes through the
 * service's own dialogue or overlay before gems or rewards are counted.
 */
#include "services/ServicesTestSupport.h"

#include "engine/platform/PlatformServices.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "services/ads/RewardedAdManager.h"
#include "services/payments/PaymentManager.h"

namespace Tavlin::Testing {
namespace {

// As a player sees it: the services over the installed platform stand-ins, on a screen, tapped.
class PlayerJourneyTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Display = &Engine::DisplaySystem::Install(
            Harness.GetWorld(), std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{540, 960}),
            false);
        Driver =
            std::make_unique<Engine::InputDriver>(Harness.GetWorld(), *Display, [this] { Harness.Step(); });
        Engine::PlatformServiceSettings settings;
        Services = Engine::PlatformServices::Install(Harness.GetWorld(), settings);
        Payments = std::make_unique<PaymentManager>(*Host, *Services.Store);
        Payments->PrepareLedger();
        Ads = std::make_unique<RewardedAdManager>(*Host, *Services.Ads);
        Ads->Init();
    }
    // Both managers were built on *Host, which the base TearDown resets, so they have to go before
    // it runs.
    void TearDown() override {
        Ads.reset();
        Payments.reset();
        ServicesTest::TearDown();
    }

    Engine::TestHarness Harness;
    Engine::DisplaySystem* Display = nullptr;
    std::unique_ptr<Engine::InputDriver> Driver;
    Engine::PlatformServices Services;
    std::unique_ptr<PaymentManager> Payments;
    std::unique_ptr<RewardedAdManager> Ads;
};

TEST_F(PlayerJourneyTest, AnOfferBoughtThroughTheDialogueArrives) {
    Harness.AdvanceTime(0.6);
    ASSERT_TRUE(Payments->Payments().IsInitialized());
    EXPECT_EQ(Payments->Payments().GetPriceText("offer1"), "1,99 €");
    const int gems = Gems();
    ASSERT_TRUE(Payments->Payments().Buy("offer1"));
    Harness.Step(2);
    ASSERT_TRUE(Driver->TapUi("Buy"));
    Harness.Step(2);
    EXPECT_EQ(Gems(), gems + 20);
    // One purchase leaves exactly one journal entry, and it has reached Finished by the time the
    // gems are counted, not just been opened.
    ASSERT_EQ(Services.Store->Journal()->All().size(), 1u);
    EXPECT_EQ(Services.Store->Journal()->All()[0].TransactionState,
              Engine::TransactionJournal::State::Finished);
}

TEST_F(PlayerJourneyTest, AVideoWatchedToTheEndRewardsOnceClosed) {
    Harness.AdvanceTime(3.1, 0.1);
    ASSERT_TRUE(Ads->IsRewardedVideoAvailable());
    int rewarded = 0;
    Ads->ShowRewardedVideo(
        "test", [&] { ++rewarded; }, [](const std::string&) {});
    // At 5.0 s there is no Close to tap yet. At 5.0 + 10.2 = 15.2 s the reward has arrived with
    // the overlay still open, and the second look at the counter shows that closing does not pay
    // again.
    Harness.AdvanceTime(5.0, 0.1);
    EXPECT_FALSE(Driver->TapUi("Close"));
    Harness.AdvanceTime(10.2, 0.1);
    EXPECT_EQ(rewarded, 1);
    ASSERT_TRUE(Driver->TapUi("Close"));
    Harness.Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Services.Ads->Overlay(), nullptr);
}

}  // namespace
}  // namespace Tavlin::Testing
