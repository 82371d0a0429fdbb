/*
 * Plays the rocket and shop popups through a booted game: model values are set up, the popup is
 * shown, a button is pressed, and then both the model and the texts, locks and bars on screen are
 * checked. The fixtures build on HudGame and finish the tutorial first. The ShopStore tests boot
 * their own games instead, because the way the store behaves is chosen in the services handed over
 * at boot. Purchases and counting animations take game time, so many checks follow a step or a
 * time advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServiceModes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OfferItemBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "presentation/screens/shop/RandomDogOfferItemBehaviour.h"
#include "services/payments/PaymentManager.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

using Tavlin::ItemType;
using Tavlin::RocketPopupBehaviour;

// Goals and prices are read from the game definitions, so the tests follow a change of those
// values. The name has to exist there, since the result is dereferenced directly.
int Constant(const char* name) {
    return Tavlin::GameDefinitions::Singleton().Constants->GetById(name)->Value;
}

class Rocket : public TavlinTest::HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
    }
    // The stack holds this popup under another type. The cast is unchecked and relies on the
    // scene's rocket popup being a RocketPopupBehaviour.
    RocketPopupBehaviour& Popup() { return static_cast<RocketPopupBehaviour&>(*Stack().RocketPopup); }
    void Open() {
        Stack().ShowPopup(*Stack().RocketPopup, true);
        game.Harness.Step();
    }
    std::string Progress() { return Popup().ProgressText->Text(); }
};

TEST_F(Rocket, NoPartsLockTheBuildButton) {
    Open();
    EXPECT_EQ(Popup().BuildButton->LockReason(), RocketPopupBehaviour::NotEnoughParts);
    EXPECT_FALSE(Popup().BuildButton->GetSceneObject().GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(Popup().LockReasonText->Text(), RocketPopupBehaviour::NotEnoughParts);
    EXPECT_EQ(Progress(), "0 / " + std::to_string(Constant("RocketParts")));
    // The mask's width is the built share of the blueprint's width, so without progress it is
    // exactly zero.
    EXPECT_FLOAT_EQ(Popup().Mask->GetRect().Width, 0.0f);
}

TEST_F(Rocket, BuildingCountsThePartsUpPastTheGoalWhileBarAndMaskStayFull) {
    const int goal = Constant("RocketParts");
    // Two short of the goal plus three parts ends one past it: with a goal of 10, 8 + 3 gives 11.
    Player().SessionData.RocketProgress = goal - 2;
    Model().AddItem(ItemType::RocketParts, 3);
    Open();
    EXPECT_TRUE(Popup().BuildButton->GetSceneObject().GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(Popup().LockReasonText->Text(), "");
    const float blueprint = Popup().Blueprint->GetRect().Width;
    EXPECT_NEAR(Popup().Mask->GetRect().Width, blueprint * RocketPopupBehaviour::Share(goal - 2, goal), 0.01);

    ASSERT_TRUE(game.Harness.TapPath(std::string(Popups) + "RocketPopup/BuildButton"));
    // The model has its final values straight after the tap, while the number on screen is still
    // counting up to them.
    EXPECT_EQ(Player().SessionData.RocketProgress, goal + 1);
    EXPECT_EQ(Player().GetItem(ItemType::RocketParts).Value, 0);
    EXPECT_EQ(Popup().BuildButton->LockReason(), RocketPopupBehaviour::NotEnoughParts)
        << "locked by the item event";
    // The count is somewhere on its way after a quarter of a second, so only its bounds are
    // checked. By 0.65 seconds in all it has to have arrived.
    game.Harness.AdvanceTime(0.25);
    EXPECT_GE(Popup().ShownProgress(), goal - 2);
    EXPECT_LE(Popup().ShownProgress(), goal + 1);
    game.Harness.AdvanceTime(0.4);
    // The text may pass the goal, as in "11 / 10", but the slider stops at 1 and the mask at the
    // full width of the blueprint.
    EXPECT_EQ(Progress(), std::to_string(goal + 1) + " / " + std::to_string(goal));
    EXPECT_FLOAT_EQ(Popup().Slider->Value(), 1.0f);
    EXPECT_NEAR(Popup().Mask->GetRect().Width, blueprint, 0.01);
}

TEST_F(Rocket, ShowingItAtTheFirstRocketStepMovesTheTutorialOn) {
    // SetUp has finished the tutorial, so it is marked unfinished again before a step is
    // activated.
    Player().SessionData.TutorialFinished = false;
    Model().CommandTutorialStepActivate("TutorialStepMissonRocket1");
    Model().AddItem(ItemType::RocketParts, 1);
    Open();
    EXPECT_EQ(Model().GetCurrentTutorialStep(), "TutorialStepMissonRocket2");
    // Calls the click handler directly, so no tap has to reach the button while the tutorial is
    // running.
    Popup().OnClickedBuild();
    const auto& done = Player().SessionData.TutorialStepsDone;
    // The second step has to be recorded as done and also be left; either one alone would not show
    // that the tutorial moved on.
    EXPECT_NE(std::find(done.begin(), done.end(), "TutorialStepMissonRocket2"), done.end());
    EXPECT_NE(Model().GetCurrentTutorialStep(), "TutorialStepMissonRocket2");
}

class Shop : public TavlinTest::HudGame {
protected:
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
    }
    Tavlin::OffersPopupBehaviour& Popup() { return *Stack().OffersPopup; }
    // The index counts from zero but the scene objects count from one: Offer(1) is "Offer2" in the
    // tap paths. An index outside the list throws.
    Tavlin::OfferItemBehaviour& Offer(int index) {
        return *Popup().Offers.at(static_cast<std::size_t>(index));
    }
    // This offer is paid with gems, has a behaviour of its own and is found by its scene path
    // rather than in Offers.
    Tavlin::RandomDogOfferItemBehaviour& RandomDog() {
        return Component<Tavlin::RandomDogOfferItemBehaviour>(std::string(Popups) + "OffersPopup/RandomDog");
    }
    void Open() {
        Stack().ShowPopup(Popup(), true);
        game.Harness.Step(2);
    }
    // Reads the engine button itself, so a lock is checked by its effect on input and not only by
    // its LockReason.
    static bool Interactable(Tavlin::BaseButtonBehaviour& button) {
        return button.GetSceneObject().GetComponent<Engine::Button>()->IsInteractable();
    }
};

TEST_F(Shop, OffersShowTheirDogsAndGems) {
    Open();
    const struct {
        int Index;
        bool SecondDog;
        const char* Gems;
    } cases[] = {{0, false, "20"}, {1, true, "100"}, {2, true, "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_TRUE(Offer(c.Index).IconDog1->GetSceneObject().ActiveSelf());
        EXPECT_EQ(Offer(c.Index).IconDog2->GetSceneObject().ActiveSelf(), c.SecondDog);
        EXPECT_EQ(Offer(c.Index).GemsAmountText->Text(), c.Gems);
    }
}

TEST_F(Shop, BuyButtonsWaitForTheStoreThenShowItsPricesAndLockWhileBuying) {
    // Asked before the shop opens: a store that is ready by then never shows the loading state, so
    // the checks for it have to be skipped.
    const bool readyAtOnce = Context().GetPaymentManager().Payments().IsInitialized();
    Open();
    if (!readyAtOnce) {
        EXPECT_EQ(Offer(0).BuyButton->LockReason(), Tavlin::OfferItemBehaviour::LoadingReason);
        EXPECT_EQ(Offer(0).LockReasonText->Text(), Tavlin::OfferItemBehaviour::LoadingReason);
        EXPECT_FALSE(Interactable(*Offer(0).BuyButton));
    }
    game.Harness.AdvanceTime(1.6);
    // The checks below compare the store's prices, which mean nothing until they have arrived, so
    // the test stops here without them.
    ASSERT_TRUE(Popup().PricesShown());
    const char* prices[] = {"1,99 €", "4,99 €", "19,99 €"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Offer(i).PriceText->Text(), prices[i]);
        EXPECT_TRUE(Interactable(*Offer(i).BuyButton));
        EXPECT_EQ(Offer(i).LockReasonText->Text(), "");
    }

    ASSERT_TRUE(game.Harness.TapPath(std::string(Popups) + "OffersPopup/Offer2/BuyButton"));
    EXPECT_EQ(Offer(1).BuyButton->LockReason(), Tavlin::OfferItemBehaviour::InProgressReason);
    EXPECT_FALSE(Interactable(*Offer(1).BuyButton));
    // Cancelled in the store's dialogue: nothing is granted, the offer shows its price again at once and
    // says what happened; showing the shop again clears the message.
    const int gems = Player().GetItem(ItemType::Gems).Value;
    // The store's dialogue needs a moment to come up before its Cancel button can be tapped.
    game.Harness.Step(2);
    ASSERT_TRUE(game.Harness.TapText("Cancel"));
    game.Harness.Step(2);
    EXPECT_EQ(Player().GetItem(ItemType::Gems).Value, gems);
    EXPECT_TRUE(Interactable(*Offer(1).BuyButton));
    EXPECT_EQ(Offer(1).PriceText->Text(), "4,99 €");
    EXPECT_EQ(Offer(1).LockReasonText->Text(), Tavlin::OfferItemBehaviour::CancelledMessage);
    EXPECT_EQ(Offer(0).LockReasonText->Text(), "") << "only the offer that was bought says it";
    Stack().HidePopup(Popup());
    Open();
    EXPECT_TRUE(Interactable(*Offer(1).BuyButton));
    EXPECT_EQ(Offer(1).LockReasonText->Text(), "");
}

// The first round sees the store fail; the later ones open the shop when the failure is already
// known. The reason has to stay "unavailable" each time, with no way back to a button that can be
// pressed.
TEST(ShopStore, AFailedStoreStartLocksEveryBuyButtonAndSaysSoEvenWhenTheShopIsReopened) {
    auto services = TavlinTest::GameBoot::DefaultServices();
    services.Store = Engine::StoreMode::Unavailable;
    TavlinTest::GameBoot game({}, false, services);
    ASSERT_TRUE(game.Boot());
    auto& context = *Tavlin::BaseBehaviour::StaticPresentationContext;
    context.GameModel->DevCommandSkipTutorial();
    auto& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
    auto& shop = *stack.OffersPopup;
    const auto interactable = [](Tavlin::BaseButtonBehaviour& button) {
        return button.GetSceneObject().GetComponent<Engine::Button>()->IsInteractable();
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        stack.ShowPopup(shop, true);
        game.Harness.AdvanceTime(2.0);
        ASSERT_TRUE(context.GetPaymentManager().InitializationFailed());
        for (const auto& offer : shop.Offers) {
            SCOPED_TRACE(offer->OfferId);
            EXPECT_FALSE(interactable(*offer->BuyButton)) << "no price to pay";
            EXPECT_EQ(offer->BuyButton->LockReason(), Tavlin::OfferItemBehaviour::UnavailableReason);
            EXPECT_EQ(offer->LockReasonText->Text(), Tavlin::OfferItemBehaviour::UnavailableReason);
        }
        stack.HidePopup(shop);
        game.Harness.AdvanceTime(0.6);
    }
    // The flag is static and outlives this game, so it is reset for whichever test runs next.
    Tavlin::PopupsBehaviour::IsPopup = false;
}

// The store mode is fixed at boot, so each case boots a game of its own inside the loop.
TEST(ShopStore, ADeclinedOrWaitingPurchaseReturnsTheOfferToItsPriceWithAMessage) {
    struct Case {
        const char* Name;
        Engine::StoreMode Mode;
        const char* Message;
    };
    for (const Case& test :
         {Case{"declined", Engine::StoreMode::Decline, Tavlin::OfferItemBehaviour::DeclinedMessage},
          Case{"pending", Engine::StoreMode::Pending, Tavlin::OfferItemBehaviour::PendingMessage}}) {
        SCOPED_TRACE(test.Name);
        auto services = TavlinTest::GameBoot::DefaultServices();
        services.Store = test.Mode;
        TavlinTest::GameBoot game({}, false, services);
        ASSERT_TRUE(game.Boot());
        auto& context = *Tavlin::BaseBehaviour::StaticPresentationContext;
        context.GameModel->DevCommandSkipTutorial();
        auto& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
        auto& shop = *stack.OffersPopup;
        stack.ShowPopup(shop, true);
        game.Harness.AdvanceTime(2.0);
        ASSERT_TRUE(shop.PricesShown());
        auto& offer = *shop.Offers.at(1);
        const int gems = context.GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType::Gems).Value;
        ASSERT_TRUE(game.Harness.TapPath("/PopupCanvas/Popups/OffersPopup/Offer2/BuyButton"));
        game.Harness.Step(2);
        // Only the declined purchase is confirmed in the dialogue first. The pending one gets its
        // result without a tap.
        if (test.Mode == Engine::StoreMode::Decline) {
            const auto bought = game.Harness.TapText("Buy", "/PurchaseDialog");
            ASSERT_TRUE(bought) << bought.Error();
        }
        game.Harness.AdvanceTime(1.0);
        // A purchase that still waits grants as little as a declined one: the gems stay as they
        // were before the tap.
        EXPECT_EQ(context.GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType::Gems).Value, gems);
        EXPECT_TRUE(offer.BuyButton->GetSceneObject().GetComponent<Engine::Button>()->IsInteractable());
        EXPECT_FALSE(offer.PurchaseInProgress());
        EXPECT_EQ(offer.PriceText->Text(), "4,99 €");
        EXPECT_EQ(offer.LockReasonText->Text(), test.Message);
        Tavlin::PopupsBehaviour::IsPopup = false;
    }
}

TEST_F(Shop, RandomDogIsBoughtWithGemsAndShownInTheDogsScreen) {
    const int price = Constant("ShopRandomDogGems");
    // Gems the player already has are cleared first, so that price - 1 leaves them exactly one
    // short.
    Player().GetItem(ItemType::Gems).Value = 0;
    Model().AddItem(ItemType::Gems, price - 1);
    Open();
    EXPECT_FALSE(Interactable(*RandomDog().BuyButton));
    EXPECT_EQ(RandomDog().GemsAmountText->Text(), std::to_string(price));
    // Six more make price + 5, so five remain after buying: with a price of 100, 99 + 6 = 105,
    // less 100 is 5.
    Model().AddItem(ItemType::Gems, 6);
    EXPECT_TRUE(Interactable(*RandomDog().BuyButton)) << "the gems event unlocks it";

    const std::size_t dogs = Player().SessionData.EntityInstances.size();
    ASSERT_TRUE(game.Harness.TapPath(std::string(Popups) + "OffersPopup/RandomDog/BuyButton"));
    EXPECT_EQ(Player().GetItem(ItemType::Gems).Value, 5);
    // A new dog is appended at the end of the list, which is why back() below is the one just
    // bought.
    ASSERT_EQ(Player().SessionData.EntityInstances.size(), dogs + 1);
    EXPECT_EQ(TopPopup(), Stack().DogsPopup.Get());
    EXPECT_EQ(Stack().CurrentPopups().size(), 1u) << "the shop closed";
    // The dogs popup may have no dog selected, so the value is checked before it is dereferenced.
    ASSERT_TRUE(Stack().DogsPopup->CurrentEntityInstanceData().has_value());
    EXPECT_EQ(Stack().DogsPopup->CurrentEntityInstanceData()->InstanceId,
              Player().SessionData.EntityInstances.back().InstanceId);
}

}  // namespace
