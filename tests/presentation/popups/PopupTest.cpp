/*
 * Drives two popup systems in a booted game: PopupManager, which opens popups by type or by name
 * and closes them with an animation, and PopupsBehaviour, which keeps the stack of scene popups
 * and dims the room. A closing popup still counts as visible until its animation ends, so the
 * tests step the game with Settle before they check that something is gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/EventHandler.h"
#include "model/GameModelContext.h"
#include "model/ModelEvents.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/GreetingPopupBehaviour.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::GreetingPopupBehaviour;
using Tavlin::PopupBehaviour;
using Tavlin::PopupManager;
using Tavlin::PopupsBehaviour;
using Tavlin::TemplatePopupBehaviour;

// Each test boots its own game. The context belongs to that game and is only borrowed here, so it
// is read after Boot has succeeded.
class Popups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        context = Tavlin::BaseBehaviour::StaticPresentationContext;
        ASSERT_NE(context, nullptr);
    }
    PopupManager& Manager() { return context->GetPopupManager(); }
    // Steps until the close animation has ended.
    void Settle() { game.Harness.Step(40); }
    void PressBack() {
        // Key down and key up get a step each, so the game runs a frame with the key held and
        // another with it released.
        game.Display->Input().InjectKey(SDLK_ESCAPE, true);
        game.Harness.Step();
        game.Display->Input().InjectKey(SDLK_ESCAPE, false);
        game.Harness.Step();
    }

    TavlinTest::GameBoot game;
    Tavlin::PresentationContext* context = nullptr;
};

TEST_F(Popups, OpenStackCloseByButtonAndBackKeyAndReopen) {
    int opened = 0;
    int closed = 0;
    auto& events = context->GetEventAggregator();
    // The handlers stay in named variables because the same objects are needed to unregister them.
    // They write to locals of this test while the game lives in the fixture and outlasts them, so
    // they have to be unregistered before the test returns.
    const auto onOpened = Corvane::EventHandler<Tavlin::OnPopupOpenedEvent>::FromCallable(
        [&](const Tavlin::OnPopupOpenedEvent&) { ++opened; });
    const auto onClosed = Corvane::EventHandler<Tavlin::OnPopupClosedEvent>::FromCallable(
        [&](const Tavlin::OnPopupClosedEvent&) { ++closed; });
    events.Register(onOpened);
    events.Register(onClosed);

    auto& greeting = Manager().Open<GreetingPopupBehaviour>({std::string("Rex")});
    EXPECT_TRUE(greeting.IsVisible());
    EXPECT_EQ(greeting.Greeting->Text(), "Hello, Rex!");
    EXPECT_EQ(&Manager().Get<GreetingPopupBehaviour>(), &greeting) << "instantiated once, found after";
    EXPECT_EQ(greeting.GetSceneObject().Name(), "GreetingPopup");

    PopupBehaviour& empty = Manager().Open("TemplatePopupBehaviour");
    EXPECT_EQ(Manager().GetActualInstance(), &empty) << "the last opened is on top";
    EXPECT_EQ(Manager().GetVisibleInstances().size(), 2u);
    EXPECT_EQ(opened, 1) << "the template popup is no game popup: no event";

    // Two popups are up here, and one press may take away only the upper one.
    PressBack();
    Settle();
    EXPECT_FALSE(empty.IsVisible()) << "the back key closes the top popup";
    EXPECT_TRUE(greeting.IsVisible());

    greeting.CloseButtons.front()->Press();
    EXPECT_TRUE(greeting.IsClosing());
    EXPECT_TRUE(greeting.IsVisible()) << "stays up for its close animation";
    Settle();
    EXPECT_FALSE(greeting.IsVisible());
    // Two popups have closed by now but only one event was counted: like its opening, the template
    // popup's close raises none.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Manager().IsAnyVisibleInstance());
    EXPECT_FALSE(Manager().CloseActual());

    // Without an argument the greeting falls back to "player" instead of keeping "Rex" from the
    // first opening, and the same instance is used again.
    Manager().Open<GreetingPopupBehaviour>();
    EXPECT_TRUE(greeting.IsVisible()) << "reopens";
    EXPECT_FALSE(greeting.IsClosing());
    EXPECT_EQ(greeting.Greeting->Text(), "Hello, player!");
    EXPECT_EQ(opened, 2);
    events.Unregister(onOpened);
    events.Unregister(onClosed);
}

TEST_F(Popups, UnknownTypeNameOpensNothing) {
    EXPECT_THROW(Manager().Open("NoSuchPopup"), std::runtime_error);
    // Open throws on an unknown name where TryOpen returns null. The log is checked after both
    // calls, so it does not tell which of them wrote the error.
    EXPECT_EQ(Manager().TryOpen("NoSuchPopup"), nullptr);
    EXPECT_TRUE(game.Logged(Engine::LogKind::Error, "No Popup class of NoSuchPopup"));
    EXPECT_FALSE(Manager().IsAnyVisibleInstance());
    ASSERT_NE(Manager().TryOpen("Tavlin::GreetingPopupBehaviour"), nullptr) << "full names resolve too";
}

TEST_F(Popups, OpeningDuringAnotherPopupsCloseLeavesTheNewOneUp) {
    auto& greeting = Manager().Open<GreetingPopupBehaviour>();
    Settle();
    Manager().Close<GreetingPopupBehaviour>();
    // One step is enough to be inside the close animation but not at its end, which is the moment
    // the next popup has to open in.
    game.Harness.Step();
    ASSERT_TRUE(greeting.IsClosing());
    auto& empty = Manager().Open<TemplatePopupBehaviour>();
    Settle();
    EXPECT_FALSE(greeting.IsVisible());
    EXPECT_TRUE(empty.IsVisible());
    EXPECT_FALSE(empty.IsClosing());

    // Opening a closing popup again cancels its close.
    Manager().Close<TemplatePopupBehaviour>();
    game.Harness.Step();
    Manager().Open<TemplatePopupBehaviour>();
    // Settling runs past the point where the cancelled close would have ended, so a close that was
    // still pending would hide the popup here.
    Settle();
    EXPECT_TRUE(empty.IsVisible());
    Manager().CloseUntil<TemplatePopupBehaviour>();
    EXPECT_FALSE(empty.IsClosing()) << "CloseUntil keeps the popup it stops at";
}

TEST_F(Popups, GameStackDimsTheRoomAndStacksRewardPopups) {
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    ASSERT_NE(stack, nullptr);
    // IsPopup is static and shared by all games in the process, so a value left over from an
    // earlier test would fail here.
    EXPECT_FALSE(PopupsBehaviour::IsPopup);
    EXPECT_FALSE(stack->BgImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(stack->MissionsPopup->GetSceneObject().ActiveSelf()) << "scene popups start hidden";

    stack->ShowPopup(*stack->MissionsPopup, true);
    EXPECT_TRUE(PopupsBehaviour::IsPopup);
    EXPECT_TRUE(stack->BgImage->GetSceneObject().ActiveSelf());
    stack->ShowPopup(*stack->DogsPopup, true).SetDataFromHUD();
    EXPECT_FALSE(stack->MissionsPopup->GetSceneObject().ActiveSelf()) << "hidePrev hides the one below";

    Tavlin::EventLevelup levelup;
    levelup.Level = 3;
    context->GameModel->GetEventAggregator().Trigger(levelup);
    // The two are the dogs and the level-up popup. Missions is no longer counted: hidePrev took it
    // off the stack as well as hiding it.
    ASSERT_EQ(stack->CurrentPopups().size(), 2u);
    EXPECT_EQ(stack->CurrentPopups().back(), stack->LevelupPopup.Get());
    EXPECT_EQ(stack->LevelupPopup->HeaderText->Text(), "LEVEL UP !");
    EXPECT_TRUE(stack->DogsPopup->GetSceneObject().ActiveSelf()) << "a reward popup stacks on top";

    auto* close = stack->LevelupPopup->GetSceneObject().Find("ClaimButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(stack->CurrentPopups(), (std::vector<Tavlin::BasePopupBehaviour*>{stack->DogsPopup.Get()}));
    EXPECT_TRUE(PopupsBehaviour::IsPopup);

    // With the last popup gone the flag, the dimming image and the room all have to return to
    // their state before the first one.
    stack->HidePopup(*stack->DogsPopup);
    EXPECT_FALSE(PopupsBehaviour::IsPopup);
    EXPECT_FALSE(stack->BgImage->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(stack->MainRoom->ActiveSelf());
}

}  // namespace
