#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/InputDriver.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/TextLabel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/FloatingNotificationTextBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OfferItemBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

using Tavlin::RocketPopupBehaviour;

// A locked button's reason floats over the screen it belongs to, and only there.
class FloatingLockReason : public TavlinTest::HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
    }
    Tavlin::FloatingNotificationTextBehaviour& Floating() {
        return *Tavlin::FloatingNotificationTextProvider::active.Get();
    }
    // The floating text a player reads now, or "" when none shows.
    std::string Shown() {
        Tavlin::FloatingNotificationTextBehaviour& text = Floating();
        if (!text.GetSceneObject().ActiveInHierarchy() || text.CanvasGroupComponent->Alpha < 0.01f)
            return "";
        return text.TextComponent->Text();
    }
    RocketPopupBehaviour& Rocket() { return static_cast<RocketPopupBehaviour&>(*Stack().RocketPopup); }
};

// The rocket's build button, locked for want of parts: its reason goes as soon as the rocket popup
// closes or another popup opens over it, instead of hovering over the next screen.
TEST_F(FloatingLockReason, GoesWhenItsPopupClosesOrIsCovered) {
    struct Case {
        const char* Name;
        bool Close;
    };
    for (const Case& c : {Case{"covered by the dogs popup", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.Name);
        Stack().ShowPopup(Rocket(), true);
        Settle();
        ASSERT_TRUE(Rocket().BuildButton->IsLocked());
        // A finger on the locked button (the harness's checked tap refuses a control that takes none).
        ASSERT_TRUE(game.Harness.Input().TapUi(std::string(Popups) + "RocketPopup/BuildButton"));
        EXPECT_EQ(Shown(), RocketPopupBehaviour::NotEnoughParts) << "a tap on the locked button says why";
        Settle(0.3);
        EXPECT_EQ(Shown(), RocketPopupBehaviour::NotEnoughParts) << "and keeps saying it meanwhile";
        if (c.Close) {
            Stack().HidePopup(Rocket());
        } else {
            Stack().ShowPopup(*Stack().DogsPopup, false).SetDataFromHUD(0);
        }
        game.Harness.Step();
        EXPECT_EQ(Shown(), "") << "the reason went with its screen";
        while (TopPopup() != nullptr) {
            Stack().HidePopup(*TopPopup());
            Settle();
        }
    }
}

// The tap that starts a purchase locks the offer's button from its own click: it is no tap on a
// locked button, so nothing shakes and no reason floats (the row says the purchase is under way).
TEST_F(FloatingLockReason, TheTapThatLocksAButtonIsNoTapOnALockedButton) {
    Tavlin::OffersPopupBehaviour& shop = *Stack().OffersPopup;
    Stack().ShowPopup(shop, true);
    game.Harness.AdvanceTime(1.6);
    ASSERT_TRUE(shop.PricesShown());
    ASSERT_TRUE(game.Harness.TapPath(std::string(Popups) + "OffersPopup/Offer2/BuyButton"));
    Tavlin::BaseButtonBehaviour& buy = *shop.Offers.at(1)->BuyButton;
    EXPECT_EQ(buy.LockReason(), Tavlin::OfferItemBehaviour::InProgressReason);
    EXPECT_FALSE(buy.IsShaking());
    EXPECT_EQ(Shown(), "");
    game.Harness.Step(2);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
