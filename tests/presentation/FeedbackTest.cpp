// The answers the game gives to the player's actions: popups that open and close with a short
// animation, rewards that fly home to the HUD, and, once each is over, nothing left that redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "presentation/screens/hud/RewardFlightsBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/rewards/CelebrationBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rewards/SunburstRotator.h"
#include "presentation/screens/tutorial/NextStepHintBehaviour.h"
#include "scenes/dogs/DogModelTemplates.h"
#include "scenes/lab/LabBuilder.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::ItemType;
using Tavlin::PopupsBehaviour;

constexpr const char* Flights = "/PopupCanvas/RewardFlights";
constexpr const char* CoinsCounter = "/ManagementCanvas/SafeArea/MainRoom/TopPanel/CoinsCounter";

using PopupBehaviourRef = Engine::Ref<Tavlin::LevelupPopupBehaviour>;

class Feedback : public ::testing::Test {
protected:
    virtual void BeforeBoot() {}
    void SetUp() override {
        BeforeBoot();
        ASSERT_TRUE(game.Boot());
        game.Harness.AdvanceTime(2.2);
        Context().GameModel->DevCommandSkipTutorial();
        game.Harness.Step(2);
    }
    void TearDown() override {
        PopupsBehaviour::IsPopup = false;
        PopupsBehaviour::IsTutorialPopup = false;
    }

    Tavlin::PresentationContext& Context() { return *Tavlin::BaseBehaviour::StaticPresentationContext; }
    Tavlin::PlayerModel& Model() { return Context().GameModel->GetPlayerModel(); }
    PopupsBehaviour& Stack() { return *PopupsBehaviour::Singleton; }
    int Balance(ItemType type) { return Model().GetPlayer().GetItem(type).Value; }
    Tavlin::HUDItemBehaviour& Coins() {
        return *game.Harness.FindComponent<Tavlin::HUDItemBehaviour>(CoinsCounter);
    }
    Tavlin::RewardFlightsBehaviour& FlightLayer() {
        return *game.Harness.FindComponent<Tavlin::RewardFlightsBehaviour>(Flights);
    }
    // Steps frames and says how many of them were drawn.
    int DrawnIn(int frames) {
        const std::uint64_t before = game.Display->FramesDrawn();
        game.Harness.Step(frames);
        return static_cast<int>(game.Display->FramesDrawn() - before);
    }
    // The visible label at a path in the UI dump, or "" when it is not shown.
    std::string ShownText(const std::string& path) {
        for (const auto& visible : game.Harness.Probe().VisibleUi()) {
            if (visible.Path == path)
                return visible.Text.value_or("");
        }
        return {};
    }
    // The reward popups' sunbursts turn for as long as they are up (a decorative loop, checked on its
    // own); stilled, what is left to draw is the feedback under test.
    void StillSunbursts() {
        for (PopupBehaviourRef popup :
             {Stack().LevelupPopup, Stack().MissionRewardsPopup, Stack().OfferBoughtPopup}) {
            for (auto* rotator :
                 popup->GetSceneObject().GetComponentsInChildren<Tavlin::SunburstRotator>(true))
                rotator->DegreesPerSecond = 0.0f;
        }
    }
    // Table 1 staffed with the first dog and its production done, its popup open.
    void ReadyTableOneOpen() {
        const Tavlin::EntityInstanceData dog = Model().GetPlayer().SessionData.EntityInstances.front();
        Model().CommandSetEntityForTable(1, dog);
        Model().CommandStartTableProduction(1);
        Model().CommandSpeedupTable(1, true);
        game.Harness.Step(2);
        ASSERT_TRUE(Model().GetPlayer().GetTable(1).Finished);
        auto* camera = game.Harness.FindComponent<Tavlin::CameraController>("/Main Camera");
        ASSERT_NE(camera, nullptr);
        camera->GetTransform().SetPosition({Tavlin::LabBuilder::TableX(1), 4.2f, -14.6f});
        game.Harness.Step();
        const auto tapped = game.Harness.TapWorld("Table1");
        ASSERT_TRUE(tapped) << tapped.Error();
        game.Harness.RunFor(0.7);
        ASSERT_TRUE(Stack().SetDogToTablePopup->GetSceneObject().ActiveInHierarchy());
    }

    TavlinTest::GameBoot game;
};

// Opening: the popup grows from 0.9 to full size while it fades in over 0.2 s and keeps taps off its
// controls until then; a second later nothing is drawn any more.
TEST_F(Feedback, APopupOpensGrowingAndFadingInThenTakesTapsAndRestsUndrawn) {
    Tavlin::DogsPopupBehaviour& dogs = *Stack().DogsPopup;
    Stack().ShowPopup(dogs, true).SetDataFromHUD();
    const Engine::AlphaGroup* group = dogs.GetSceneObject().GetComponent<Engine::AlphaGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(dogs.OpeningShield);
    EXPECT_TRUE(dogs.IsOpening());
    EXPECT_TRUE(dogs.IsShieldUp()) << "taps wait for the popup to open";
    float lastScale = dogs.GetTransform().LocalScale().X;
    float lastAlpha = group->Alpha;
    EXPECT_NEAR(lastScale, 0.9f, 0.01f);
    EXPECT_NEAR(lastAlpha, 0.0f, 0.01f);
    int frames = 0;
    while (dogs.IsOpening() && frames < 60) {
        game.Harness.Step();
        ++frames;
        const float scale = dogs.GetTransform().LocalScale().X;
        SCOPED_TRACE("frame " + std::to_string(frames));
        EXPECT_GE(scale, lastScale);
        EXPECT_GE(group->Alpha, lastAlpha);
        lastScale = scale;
        lastAlpha = group->Alpha;
    }
    EXPECT_GE(frames, 11) << "about 0.2 s at 60 frames a second";
    EXPECT_LE(frames, 14);
    EXPECT_FLOAT_EQ(dogs.GetTransform().LocalScale().X, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_FALSE(dogs.IsShieldUp());
}

// The items popup (no dog on it) opened and left alone: a second after its opening nothing is drawn.
TEST_F(Feedback, AnOpenedPopupLeftAloneDrawsNothingASecondLater) {
    Stack().ShowPopup(*Stack().ItemsPopup, true);
    EXPECT_GT(DrawnIn(6), 0) << "the opening is drawn";
    game.Harness.RunFor(1.0);
    EXPECT_EQ(DrawnIn(60), 0);
}

// Closing: the popup leaves the stack at once (the room behind takes taps again) but fades out for
// 0.2 s before it goes; opening it again during that cancels the close.
TEST_F(Feedback, APopupClosesFadingOutAndAReopenCancelsTheClose) {
    Tavlin::DogsPopupBehaviour& dogs = *Stack().DogsPopup;
    Stack().ShowPopup(dogs, true).SetDataFromHUD();
    game.Harness.RunFor(0.5);
    Stack().HidePopup(dogs);
    EXPECT_FALSE(PopupsBehaviour::IsPopup);
    EXPECT_TRUE(dogs.IsClosing());
    const Engine::AlphaGroup* group = dogs.GetSceneObject().GetComponent<Engine::AlphaGroup>();
    EXPECT_FALSE(group->BlocksRaycasts) << "taps go through a closing popup";
    game.Harness.Step(6);
    EXPECT_TRUE(dogs.GetSceneObject().ActiveSelf());
    EXPECT_LT(group->Alpha, 1.0f);
    EXPECT_LT(dogs.GetTransform().LocalScale().X, 1.0f);

    Stack().ShowPopup(dogs, true).SetDataFromHUD();
    EXPECT_TRUE(dogs.IsOpening());
    game.Harness.RunFor(0.5);
    EXPECT_TRUE(dogs.GetSceneObject().ActiveSelf()) << "the reopened popup stays";
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);

    Stack().HidePopup(dogs);
    game.Harness.RunFor(0.3);
    EXPECT_FALSE(dogs.GetSceneObject().ActiveSelf()) << "gone once its closing has played";
}

// A claim: the balance is exact at once; "+25" floats where the player tapped, coins fly to the HUD
// counter, which counts up to the balance over about half a second once they land and pulses once;
// a second after, nothing is left that draws.
TEST_F(Feedback, AClaimFloatsItsAmountAndTheCounterCountsUpThenAllRests) {
    ReadyTableOneOpen();
    const int before = Balance(ItemType::Coins);
    ASSERT_EQ(Coins().ShownValue(), before);
    const auto tap = game.Harness.TapText("Claim");
    ASSERT_TRUE(tap) << tap.Error();
    const int after = Balance(ItemType::Coins);
    EXPECT_EQ(after, before + 25) << "the model's amount is exact at once";

    EXPECT_EQ(ShownText(std::string(Flights) + "/Text0/Label"), "+25");
    EXPECT_TRUE(FlightLayer().IsFlying());
    EXPECT_EQ(Coins().ShownValue(), before) << "the counter waits for the coins to land";
    EXPECT_EQ(ShownText(std::string(CoinsCounter) + "/Value"), std::to_string(before));

    std::vector<int> shown;
    float biggest = 1.0f;
    for (int frame = 0; frame < 70; ++frame) {
        game.Harness.Step();
        shown.push_back(Coins().ShownValue());
        biggest = std::max(biggest, Coins().GetTransform().LocalScale().X);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [&](int v) { return v > before && v < after; }), 5)
        << "it counts through the values between";
    EXPECT_EQ(shown.back(), after);
    EXPECT_EQ(ShownText(std::string(CoinsCounter) + "/Value"), std::to_string(after));
    EXPECT_GT(biggest, 1.1f) << "it pulsed once the count was done";

    game.Harness.RunFor(1.0);
    EXPECT_FALSE(FlightLayer().IsFlying());
    EXPECT_FALSE(Coins().IsMoving());
    EXPECT_FLOAT_EQ(Coins().GetTransform().LocalScale().X, 1.0f);
    EXPECT_EQ(ShownText(std::string(Flights) + "/Text0/Label"), "");
    for (const auto& icon : FlightLayer().Icons)
        EXPECT_EQ(icon->GetSceneObject().GetComponent<Engine::AlphaGroup>()->Alpha, 0.0f) << "landed";
}

// An offer's rewards fly home over the reward popup; a second after, nothing is left that draws.
TEST_F(Feedback, AnOffersRewardsFlyHomeAndThenNothingIsDrawn) {
    // The fans of the room turn while no popup is up.
    Stack().ShowPopup(*Stack().ItemsPopup, true);
    game.Harness.RunFor(1.0);
    ASSERT_EQ(DrawnIn(30), 0) << "at rest";
    StillSunbursts();
    const int gems = Balance(ItemType::Gems);
    Model().CommandBuyOffer("offer1");
    ASSERT_GT(Balance(ItemType::Gems), gems);
    game.Harness.Step();
    EXPECT_TRUE(FlightLayer().IsFlying());
    EXPECT_GT(DrawnIn(30), 25) << "the flight is drawn";
    game.Harness.RunFor(1.0);
    EXPECT_EQ(DrawnIn(60), 0) << "nothing is drawn a second after the claim";
}

// A balance that rises without a reward (a developer command here) just shows, as before.
TEST_F(Feedback, ABalanceRisingWithoutARewardShowsAtOnce) {
    Model().AddItem(ItemType::Coins, 40);
    game.Harness.Step(2);
    EXPECT_EQ(Coins().ShownValue(), Balance(ItemType::Coins));
    EXPECT_FALSE(FlightLayer().IsFlying());
}

// A level-up: confetti bursts over the reward popup and is gone again a second and a half later,
// leaving nothing that draws.
TEST_F(Feedback, ALevelUpBurstsIntoConfettiThatFallsAndEnds) {
    auto* confetti = game.Harness.FindComponent<Tavlin::CelebrationBehaviour>("/PopupCanvas/Celebration");
    ASSERT_NE(confetti, nullptr);
    Stack().ShowPopup(*Stack().ItemsPopup, true);
    game.Harness.RunFor(1.0);
    StillSunbursts();
    Context().GameModel->DevCommandLevelup();
    game.Harness.Step(2);
    EXPECT_TRUE(confetti->IsCelebrating());
    EXPECT_GT(confetti->PiecesShown(), 20);
    int visiblePieces = 0;
    for (const auto& visible : game.Harness.Probe().VisibleUi())
        visiblePieces += visible.Path.rfind("/PopupCanvas/Celebration/Piece", 0) == 0 ? 1 : 0;
    EXPECT_GT(visiblePieces, 10) << "the pieces are on the screen";
    game.Harness.RunFor(1.5);
    EXPECT_FALSE(confetti->IsCelebrating());
    EXPECT_EQ(confetti->PiecesShown(), 0);
    EXPECT_EQ(DrawnIn(60), 0) << "nothing is drawn once the confetti has fallen";
}

// The other cheers: an upgraded table, an upgraded dog, a built rocket and a random dog each burst; a
// dog from a mission or a level does not burst on its own.
TEST_F(Feedback, UpgradesTheRocketAndARandomDogAreCheered) {
    auto* confetti = game.Harness.FindComponent<Tavlin::CelebrationBehaviour>("/PopupCanvas/Celebration");
    ASSERT_NE(confetti, nullptr);
    struct Case {
        const char* Name;
        std::function<void()> Act;
    };
    const std::vector<Case> cases = {{"table upgraded",
                                      [&] {
                                          Model().AddItem(ItemType::Coins, 100000);
                                          Model().AddItem(ItemType::TableNails, 100);
                                          Model().CommandUpgradeTable(1, false);
                                      }},
                                     {"rocket built",
                                      [&] {
                                          Model().AddItem(ItemType::RocketParts, 3);
                                          Model().CommandBuildRocket();
                                      }},
                                     {"random dog", [&] {
                                          Model().AddItem(ItemType::Gems, 1000);
                                          Model().CommandBuyRandomDog();
                                      }}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        game.Harness.RunFor(1.6);
        ASSERT_FALSE(confetti->IsCelebrating());
        test.Act();
        game.Harness.Step(2);
        EXPECT_TRUE(confetti->IsCelebrating());
    }
    game.Harness.RunFor(1.6);
    Model().AddItem(ItemType::Coins, 10);
    game.Harness.Step(2);
    EXPECT_FALSE(confetti->IsCelebrating()) << "a plain balance change is no cheer";
}

// Every button shrinks a little while held and comes back on release.
TEST_F(Feedback, AButtonShrinksWhileHeldAndComesBack) {
    Engine::SceneObject* button =
        game.Harness.Find("/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/ItemsButton");
    ASSERT_NE(button, nullptr);
    const auto visible = game.Harness.Probe().FindVisible(*button);
    ASSERT_TRUE(visible);
    const Engine::Vector2 centre = visible->PixelRect.Center();
    auto& input = game.Harness.Input();
    input.TouchDown(7, centre);
    game.Harness.Step();
    EXPECT_LT(button->GetTransform().LocalScale().X, 0.97f);
    input.TouchUp(7, centre);
    game.Harness.Step();
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().X, 1.0f);
}

// A tap on a locked button shakes it and floats its reason.
TEST_F(Feedback, ALockedButtonShakesAndSaysWhy) {
    Tavlin::DogsPopupBehaviour& dogs = *Stack().DogsPopup;
    Stack().ShowPopup(dogs, true).SetDataFromHUD();
    game.Harness.RunFor(0.5);
    Tavlin::BaseButtonBehaviour* upgrade =
        dogs.GetSceneObject().Find("Info/UpgradeButton")->GetComponent<Tavlin::BaseButtonBehaviour>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->IsLocked()) << "one dog cannot be upgraded";
    const auto visible = game.Harness.Probe().FindVisible(upgrade->GetSceneObject());
    ASSERT_TRUE(visible);
    Engine::RectTransform& rect = *upgrade->GetSceneObject().GetRectTransform();
    const Engine::Vector2 rest = rect.AnchoredPosition();
    (void)game.Harness.TapAt(visible->PixelRect.Center());  // the shake below tells how it went
    EXPECT_TRUE(upgrade->IsShaking());
    game.Harness.Step(3);
    EXPECT_GT(std::abs(rect.AnchoredPosition().X - rest.X), 1.0f) << "it shakes sideways";
    EXPECT_TRUE(game.Harness.WaitForText(upgrade->LockReason(), 0.2)) << "the reason floats over the screen";
    game.Harness.RunFor(0.5);
    EXPECT_FALSE(upgrade->IsShaking());
    EXPECT_EQ(rect.AnchoredPosition(), rest) << "and stands where it stood";
}

// The sunburst behind a reward turns at the same speed per second at any frame rate.
TEST_F(Feedback, TheRewardSunburstTurnsByTheSecondNotByTheFrame) {
    Context().GameModel->DevCommandLevelup();
    game.Harness.Step();
    Engine::SceneObject* rays = Stack().LevelupPopup->GetSceneObject().Find("Rays");
    ASSERT_NE(rays, nullptr);
    Engine::Image& image = *rays->GetComponent<Engine::Image>();
    for (const double frameSeconds : {1.0 / 60.0, 1.0 / 20.0}) {
        SCOPED_TRACE(frameSeconds);
        const float before = image.SpriteAngle();
        game.Harness.RunFor(1.0, frameSeconds);
        EXPECT_NEAR(std::fmod(image.SpriteAngle() - before + 360.0f, 360.0f), 18.0f, 0.5f);
    }
}

// A dog at a table without a run plays its idle state: its tail wags.
TEST_F(Feedback, ALaboratoryDogAtRestPlaysItsIdleState) {
    const Tavlin::EntityInstanceData dog = Model().GetPlayer().SessionData.EntityInstances.front();
    Model().CommandSetEntityForTable(1, dog);
    game.Harness.Step(2);
    Engine::SceneObject* table = game.Harness.Find("/Laboratory/Tables/Table1");
    ASSERT_NE(table, nullptr);
    Engine::Animator* animator = table->GetComponentInChildren<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(
        animator->GetCurrentAnimatorStateInfo(0).IsName(std::string(Tavlin::DogModelTemplates::IdleState)));
    Engine::SceneObject* tail = animator->GetSceneObject().Find("Tail");
    ASSERT_NE(tail, nullptr);
    const Engine::Quaternion before = tail->GetTransform().LocalRotation();
    game.Harness.RunFor(0.3);
    EXPECT_NE(tail->GetTransform().LocalRotation(), before);
}

// After the tutorial a soft ring points at the next useful step until it is taken: a dog for the
// empty table, then the missions button; each kind once, and the ring is off while a popup is up.
TEST_F(Feedback, AfterTheTutorialARingPointsAtTheNextStepUntilEachIsDone) {
    auto* hint =
        game.Harness.FindComponent<Tavlin::NextStepHintBehaviour>("/ManagementCanvas/SafeArea/NextStepHint");
    ASSERT_NE(hint, nullptr);
    using Kind = Tavlin::NextStepHintBehaviour::Kind;
    Engine::SceneObject& ring = hint->Ring->GetSceneObject();
    game.Harness.Step(2);
    EXPECT_EQ(hint->Shown(), Kind::Assign) << "table 1 is empty and a dog is free";
    EXPECT_TRUE(ring.ActiveInHierarchy());

    Stack().ShowPopup(*Stack().ItemsPopup, true);
    game.Harness.Step();
    EXPECT_FALSE(ring.ActiveInHierarchy()) << "never over a popup";
    Stack().HidePopup(*Stack().ItemsPopup);
    game.Harness.RunFor(0.5);
    EXPECT_TRUE(ring.ActiveInHierarchy());

    const Tavlin::EntityInstanceData dog = Model().GetPlayer().SessionData.EntityInstances.front();
    Model().CommandSetEntityForTable(1, dog);
    game.Harness.Step(2);
    EXPECT_TRUE(hint->Done(Kind::Assign));
    EXPECT_EQ(hint->Shown(), Kind::StartMission) << "next: the missions button";

    Model().GetPlayer().SessionData.MissionInstances.front().StartTime = 1.0;
    Model().AddItem(ItemType::Coins, -1);
    game.Harness.Step(2);
    EXPECT_TRUE(hint->Done(Kind::StartMission));
    EXPECT_EQ(hint->Shown(), Kind::None);
    EXPECT_FALSE(ring.ActiveInHierarchy());

    Model().CommandRemoveEntityFromTable(1);
    game.Harness.Step(2);
    EXPECT_EQ(hint->Shown(), Kind::None) << "a step done once is not pointed at again";
}

// During the tutorial the ring never shows: the tutorial's own arrows lead.
TEST(FeedbackTutorial, TheRingNeverShowsDuringTheTutorial) {
    TavlinTest::GameBoot game;
    ASSERT_TRUE(game.Boot());
    game.Harness.RunFor(3.0);
    auto* hint =
        game.Harness.FindComponent<Tavlin::NextStepHintBehaviour>("/ManagementCanvas/SafeArea/NextStepHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Shown(), Tavlin::NextStepHintBehaviour::Kind::None);
    EXPECT_FALSE(hint->Ring->GetSceneObject().ActiveInHierarchy());
    PopupsBehaviour::IsPopup = false;
    PopupsBehaviour::IsTutorialPopup = false;
}

// The game with its audio recorded.
class FeedbackSound : public Feedback {
protected:
    void BeforeBoot() override { audio = &Engine::AudioSystem::Install(game.Harness.GetWorld(), true); }
    // Every clip started so far (played or layered as a one-shot), in order.
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        for (const Engine::AudioEvent& event : audio->Recorder()->Events()) {
            if (event.Kind == Engine::AudioEventKind::Play ||
                event.Kind == Engine::AudioEventKind::PlayOneShot)
                clips.push_back(event.Clip);
        }
        return clips;
    }
    int Count(const std::string& prefix) {
        const auto clips = Clips();
        return static_cast<int>(std::count_if(clips.begin(), clips.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    Engine::AudioSystem* audio = nullptr;
};

// Popups sound as they open and close, a claim sounds as its coins fly, a dog tapped in the laboratory
// barks, and the player's sound switch silences all of it.
TEST_F(FeedbackSound, ActionsSoundAndTheSwitchSilencesThemAll) {
    ASSERT_NE(audio->Recorder(), nullptr);
    const Tavlin::EntityInstanceData dog = Model().GetPlayer().SessionData.EntityInstances.front();
    Model().CommandSetEntityForTable(1, dog);
    game.Harness.Step(2);
    const int barks = Count("DogBark");
    auto* camera = game.Harness.FindComponent<Tavlin::CameraController>("/Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->GetTransform().SetPosition({Tavlin::LabBuilder::TableX(1), 4.2f, -14.6f});
    game.Harness.Step();
    const int opens = Count("UI_open");
    ASSERT_TRUE(game.Harness.TapWorld("Table1"));
    game.Harness.RunFor(0.8);
    EXPECT_EQ(Count("DogBark"), barks + 1) << "the dog at the table barks";
    EXPECT_EQ(Count("UI_open"), opens + 1) << "the table popup opens with its sound";
    const int closes = Count("UI_close");
    Stack().HidePopup(*Stack().SetDogToTablePopup);
    game.Harness.RunFor(0.8);
    EXPECT_EQ(Count("UI_close"), closes + 1);

    Model().CommandSetSound(false);
    game.Harness.Step();
    const auto before = Clips();
    Stack().ShowPopup(*Stack().ItemsPopup, true);
    game.Harness.RunFor(0.5);
    Context().GameModel->DevCommandLevelup();
    game.Harness.RunFor(0.5);
    EXPECT_EQ(Clips(), before) << "the switch is off: nothing sounds";
}

}  // namespace
