/*
 * Checks that a screen's event handlers live exactly as long as the screen does, and that the
 * contexts hand out the game's own services. A test adds a listening component to a booted game,
 * fires probe events through the game model's event hub and reads the tallies from a record shared
 * with the screen. The hub is reached through the static presentation context, so the boot has to
 * succeed before it is used. The last test needs no game and works on a plain local context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/EventAggregator.h"
#include "framework/IEvent.h"
#include "model/GameModelContext.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/ContextReference.h"
#include "presentation/PresentationContext.h"
#include "presentation/ScreenContext.h"
#include "support/GameBoot.h"

namespace {

struct ProbeEvent : Corvane::IEvent {
    int Value = 0;
};
struct OtherProbeEvent : Corvane::IEvent {};

// What a listening screen heard, kept outside it so that it can be read after the screen has gone.
struct Heard {
    int Probes = 0;
    int LastValue = 0;
    int Others = 0;
};

// A screen that hears two events for as long as it lives.
class ListeningScreen : public Tavlin::BaseBehaviour {
public:
    // Shared, so a test can copy the pointer before it destroys the screen and still read the
    // tallies when the screen is gone.
    std::shared_ptr<Heard> Record = std::make_shared<Heard>();

    void OnProbe(const ProbeEvent& evt) {
        ++Record->Probes;
        Record->LastValue = evt.Value;
    }
    void OnOther(const OtherProbeEvent&) { ++Record->Others; }
    void Stop() { StopListening(); }

protected:
    void RegisterEvents() override {
        // No event type is named here: it follows from the parameter of the handler, so changing a
        // handler's parameter changes what the screen listens to.
        Listen(&ListeningScreen::OnProbe);
        Listen(&ListeningScreen::OnOther);
    }
};

class ScreenListen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Boot()); }
    Engine::World& World() { return game.Harness.GetWorld(); }
    Corvane::EventAggregator& Hub() {
        return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetEventAggregator();
    }

    TavlinTest::GameBoot game;
};

TEST_F(ScreenListen, AScreenHearsItsEventsUntilItIsDestroyedAndNotOnceAfter) {
    // The booted game may have handlers of its own on this hub, so the counts are compared with
    // this number and not with zero.
    const int handlersBefore = Hub().GetNumberOfHandlers();
    Engine::SceneObject& object = World().CreateUiObject("ListeningScreen");
    auto& screen = object.AddComponent<ListeningScreen>();
    EXPECT_EQ(Hub().GetNumberOfHandlers(), handlersBefore + 2) << "both handlers registered on creation";

    const std::shared_ptr<Heard> heard = screen.Record;
    // The empty inner braces initialise the IEvent base; the 7 goes to Value.
    Hub().Trigger(ProbeEvent{{}, 7});
    Hub().Trigger(OtherProbeEvent{});
    EXPECT_EQ(heard->Probes, 1);
    EXPECT_EQ(heard->LastValue, 7);
    EXPECT_EQ(heard->Others, 1);

    Engine::Ref<ListeningScreen> watched(screen);
    World().Destroy(object);
    // The object need not vanish inside Destroy, so the game is stepped until the watching
    // reference reads empty. From there on the screen reference dangles and only heard may be
    // read.
    game.StepUntil([&] { return !watched; }, 5);
    ASSERT_FALSE(watched) << "the screen has been destroyed";
    EXPECT_EQ(Hub().GetNumberOfHandlers(), handlersBefore) << "its handlers went with it";
    Hub().Trigger(ProbeEvent{{}, 8});
    Hub().Trigger(OtherProbeEvent{});
    EXPECT_EQ(heard->Probes, 1) << "no call after the screen was destroyed";
    EXPECT_EQ(heard->Others, 1);
}

TEST_F(ScreenListen, AScreenThatStopsListeningHearsNothingMore) {
    Engine::SceneObject& object = World().CreateUiObject("ListeningScreen");
    auto& screen = object.AddComponent<ListeningScreen>();
    // The screen stays alive here, so its silence can only come from having stopped listening.
    screen.Stop();
    Hub().Trigger(ProbeEvent{{}, 1});
    EXPECT_EQ(screen.Record->Probes, 0);
}

TEST_F(ScreenListen, TheScreenContextReachesThePresentationContextsOwnServices) {
    Tavlin::PresentationContext& context = *Tavlin::BaseBehaviour::StaticPresentationContext;
    Tavlin::ScreenContext& screens = context.GetScreenContext();
    // Addresses are compared, so an equal copy of a service would not pass.
    EXPECT_EQ(&screens.Presentation(), &context);
    EXPECT_EQ(&screens.Model(), context.GameModel);
    EXPECT_EQ(&screens.Events(), &context.GameModel->GetEventAggregator());
    EXPECT_EQ(&screens.Payments(), &context.GetPaymentManager());
    EXPECT_EQ(&screens.Assets(), &context.GetAssetManager());
    EXPECT_EQ(&screens.World(), &World());
    EXPECT_NE(screens.Popups(), nullptr) << "the management scene's popup stack";
}

TEST(ContextReference, ReadsEmptyOnceItsContextHasGoneAndThrowsInsteadOfReachingIt) {
    struct Context {
        int Value = 3;
    };
    Tavlin::ContextReference<Context> reference;
    EXPECT_EQ(reference, nullptr);
    EXPECT_THROW(*reference, std::logic_error);
    {
        Context context;
        // The token's value is of no interest, only its lifetime. It ends with the block, and the
        // reference can read empty afterwards only if it does not keep the token alive itself.
        auto lifetime = std::make_shared<const int>(0);
        reference.Bind(context, lifetime);
        EXPECT_EQ(reference->Value, 3);
        Context next;
        reference.Release(next);
        EXPECT_EQ(reference.Get(), &context) << "releasing another context leaves this one";
    }  // the context and its token go without a Release
    EXPECT_EQ(reference, nullptr);
    EXPECT_THROW(reference->Value, std::logic_error);
}

}  // namespace
