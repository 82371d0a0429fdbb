/*
 * Plays the tutorial's story scenes and checks the popup that shows them: which dog or narrator
 * speaks, which line is up, how dark the backdrop is, and which step follows. The fixture boots a
 * new player's game at the intro and keeps a pointer to the popup. Tests activate steps through
 * the model, run frames to let time pass and tap as a player would; a tap counts only once a line
 * has been up for half a second, so taps are spaced by runs. PopupsBehaviour::IsTutorialPopup is
 * static state that has to follow the popup's visibility. Later tests cover the popup's dealings
 * with reward popups, the laboratory tables and a finished tutorial.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/WorldSprite.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/AssetManager.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/TableBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"

namespace {

using Tavlin::PlayerModel;
using Tavlin::PopupsBehaviour;
using Tavlin::TutorialDogPopupBehaviour;

constexpr const char* PopupPath = "/PopupCanvas/TutorialDogPopup";
// Compared with the game's text character by character, so a change of wording there has to be
// repeated here.
constexpr const char* IntroLine2 = "What is happening? Where is everyone?";
constexpr const char* IntroLine3 =
    "Where is my master? I must look around the lab. Maybe I will catch his scent.";

// A new player's game, booted to the intro scene.
class TutorialDogPopup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        popup = game.Harness.FindComponent<TutorialDogPopupBehaviour>(PopupPath);
        ASSERT_NE(popup, nullptr);
        game.Harness.Step();  // the first line comes with the first frame
    }
    PlayerModel& Model() {
        return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    }
    // No current step means the tutorial is over, which the fallback text makes readable in a
    // failed comparison.
    std::string Step() { return Model().GetCurrentTutorialStep().value_or("(finished)"); }
    // The line whose time is running, or "(none)" once the last one has run out. The bubble may
    // still show that line's text then, so tests compare the label separately.
    std::string Current() {
        return popup->CurrentText() ? popup->CurrentText()->Text : std::string("(none)");
    }
    std::string Dog1Text() { return popup->Dog1Text->Text(); }
    // A missing object counts as not shown, so this can be asked about references that may be
    // empty.
    bool Shown(const Engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    // A tap on the popup as a finger makes it.
    void Tap() {
        // A failed tap ends this helper but not the test that called it; the failure is recorded
        // and the test's later checks still run.
        const Engine::TapResult result =
            game.Harness.TapPath(std::string(PopupPath) + "/Popup/BlackBackground");
        ASSERT_TRUE(result.Ok()) << result.Error();
    }
    void Activate(std::string_view step) { Model().CommandTutorialStepActivate(std::string(step)); }

    TavlinTest::GameBoot game;
    // Found in the booted scene and not owned here, so it is valid as long as the game above
    // lives.
    TutorialDogPopupBehaviour* popup = nullptr;
};

TEST_F(TutorialDogPopup, IntroLinesLastFiveTenAndFifteenSeconds) {
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(PopupsBehaviour::IsTutorialPopup);
    EXPECT_TRUE(Shown(popup->Dog1Container.Get()));
    EXPECT_FALSE(Shown(popup->Dog2Container.Get()));
    EXPECT_TRUE(Shown(popup->Tutorial3D.Get())) << "the dog stands on the stage";
    EXPECT_FLOAT_EQ(popup->BlackBackground->GetColor().A, 0.0f) << "the dog scenes leave the room visible";

    // The lines change after 5, 5 + 10 = 15 and 15 + 15 = 30 seconds. Each change that is checked
    // is sampled 0.2 seconds before and after, which leaves room for the frame already run in
    // SetUp.
    const struct {
        double After;
        const char* Text;
    } timeline[] = {
        {0.0, "Woof!"},     {4.8, "Woof!"},     {5.2, IntroLine2},
        {14.8, IntroLine2}, {15.2, IntroLine3}, {29.8, IntroLine3},
    };
    double elapsed = 0.0;
    for (const auto& point : timeline) {
        SCOPED_TRACE(point.After);
        // The table holds times since the start but RunFor takes a duration, so the time already
        // run is subtracted: from 4.8 to 5.2 it runs 0.4 seconds.
        game.Harness.RunFor(point.After - elapsed, 1.0 / 60.0);
        elapsed = point.After;
        EXPECT_EQ(Current(), point.Text);
        EXPECT_EQ(Dog1Text(), point.Text);
    }
}

TEST_F(TutorialDogPopup, TapGuardThenSkipThenFinishIntro) {
    Tap();
    EXPECT_EQ(Current(), "Woof!") << "a tap within half a second of a line is ignored";
    game.Harness.RunFor(0.5);
    Tap();
    EXPECT_EQ(Current(), IntroLine2) << "a tap skips to the next line";
    // The guard starts anew with each line, so this tap falls within the second line's first half
    // second.
    Tap();
    EXPECT_EQ(Current(), IntroLine2) << "a double tap cannot skip two lines";
    game.Harness.RunFor(0.6);
    Tap();
    EXPECT_EQ(Current(), IntroLine3);
    // Reaching the last line does not move the tutorial; that takes one more tap.
    EXPECT_EQ(Step(), "TutorialStepIntro");
    game.Harness.RunFor(0.6);
    Tap();
    EXPECT_EQ(Step(), "TutorialStepProduction1") << "a tap on the last line ends the intro";
    EXPECT_TRUE(Model().IsTutorialStepDoneOrCurrent(PlayerModel::TutorialStepIntro));
    EXPECT_FALSE(popup->IsShown()) << "the production step has no scene";
    EXPECT_FALSE(PopupsBehaviour::IsTutorialPopup);
}

TEST_F(TutorialDogPopup, LettingAllLinesRunOutKeepsTheLastLineThenATapAdvances) {
    // Longer than the 5 + 10 + 15 = 30 seconds of the three lines together, so no line is left.
    game.Harness.RunFor(31.0);
    EXPECT_EQ(Current(), "(none)");
    EXPECT_EQ(popup->WaitingLines(), 0u);
    EXPECT_EQ(Dog1Text(), IntroLine3) << "the last line stays in the bubble";
    EXPECT_TRUE(popup->IsShown());
    // With no line running, the tap ends the scene just as a tap on the last line does.
    Tap();
    EXPECT_EQ(Step(), "TutorialStepProduction1");
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(TutorialDogPopup, NarratorSceneShowsItsLineOverTheDarkenedRoomWithoutADog) {
    // Jumps straight from the intro to the narrator's scene, so the intro's dog has to leave the
    // stage.
    Activate(PlayerModel::TutorialStepProductionFinished);
    game.Harness.Step();
    EXPECT_TRUE(popup->IsShown());
    // An alpha of 136 out of 255, about 0.53, in contrast to the clear backdrop of the intro.
    EXPECT_NEAR(popup->BlackBackground->GetColor().A, 136.0 / 255.0, 1e-6);
    EXPECT_FALSE(Shown(popup->Tutorial3D.Get()));
    EXPECT_FALSE(Shown(popup->Dog1Container.Get()));
    EXPECT_FALSE(Shown(popup->Dog2Container.Get()));
    EXPECT_TRUE(Shown(popup->TextInfo.Get()));
    EXPECT_EQ(popup->TextInfoText->Text(),
              "All the humans successfully left Earth thanks to dr. Velkaro\u2019s new spaceship design.");
    // Marks the line as the narrator's, which sends it to the info panel instead of a dog's
    // bubble.
    EXPECT_TRUE(popup->CurrentText()->TextInfo);

    // Just past the line's ten seconds. The panel goes, yet the popup stays up and waits for a
    // tap.
    game.Harness.RunFor(10.2);
    EXPECT_FALSE(Shown(popup->TextInfo.Get())) << "the narrator's panel goes when its time runs out";
    EXPECT_TRUE(popup->IsShown());
    Tap();
    EXPECT_EQ(Step(), "TutorialStepProductionFinishedText") << "the model chains the dog's lines";
    game.Harness.Step();
    EXPECT_TRUE(Shown(popup->Dog1Container.Get()));
    EXPECT_FALSE(Shown(popup->TextInfo.Get()));
    EXPECT_EQ(Dog1Text(), "Master would never leave me here alone and go to space.");
}

TEST_F(TutorialDogPopup, EveryStoryStepPlaysItsLinesInOrder) {
    // Next is the step expected after the tap on the scene's last line.
    const struct {
        std::string_view Step;
        std::vector<std::string> Lines;
        std::string_view Next;
    } scenes[] = {
        {PlayerModel::TutorialStepProductionFinishedText,
         {"Master would never leave me here alone and go to space.",
          "I must go explore the outside. Maybe I will catch his scent there."},
         PlayerModel::TutorialStepMissonHUDIcon},
        {PlayerModel::TutorialStepMissonFinished,
         {"It\u2019s true, Bodrik. The humans have left Earth and they abandoned us here.",
          "If we want to find our masters, we need to build a rocket.",
          "There are many clever dogs out there. We need to find them and build a spaceship that will get us "
          "out of "
          "here.",
          "Your lab is perfect for that. Just don\u2019t forget about the missions, they are essential too."},
         PlayerModel::TutorialStepMissonRocket1},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.Step);
        Activate(scene.Step);
        game.Harness.Step();
        // The two scenes have different speakers: the first is told by dog 1 and the second by dog
        // 2, each with its own container and label.
        const bool second = scene.Step == PlayerModel::TutorialStepMissonFinished;
        EXPECT_EQ(Shown(popup->Dog2Container.Get()), second);
        EXPECT_EQ(Shown(popup->Dog1Container.Get()), !second);
        Engine::TextLabel& label = second ? *popup->Dog2Text : *popup->Dog1Text;
        // There is one tap for each line, so four lines take four taps and the last of them ends
        // the scene. The wait of 0.6 seconds gets past the guard.
        for (const std::string& line : scene.Lines) {
            EXPECT_EQ(Current(), line);
            EXPECT_EQ(label.Text(), line);
            game.Harness.RunFor(0.6);
            Tap();
        }
        // The steps that follow these scenes have no story of their own, so the popup must be
        // hidden again.
        EXPECT_EQ(Step(), scene.Next);
        EXPECT_FALSE(popup->IsShown());
    }
}

TEST_F(TutorialDogPopup, ADogSceneDarkensAPopupLeftOpenUnderIt) {
    // A popup left on the stack under a dog's scene: the dogs stand in front of a darkened card rather
    // than among its buttons; with the stack empty the room shows clear.
    PopupsBehaviour& stack = *PopupsBehaviour::Singleton;
    ASSERT_NE(stack.ItemsPopup.Get(), nullptr);
    // The items popup stands in for whatever popup the player may have left open.
    stack.ShowPopup(*stack.ItemsPopup, false);
    Activate(PlayerModel::TutorialStepMissonFinished);
    game.Harness.Step();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_NEAR(popup->BlackBackground->GetColor().A, TutorialDogPopupBehaviour::DarkBackdropAlpha, 1e-6);
    stack.HidePopup(*stack.ItemsPopup);
    // Time for the popup to close and the backdrop to clear while the scene goes on.
    game.Harness.RunFor(0.5);
    EXPECT_FALSE(PopupsBehaviour::IsPopup);
    EXPECT_FLOAT_EQ(popup->BlackBackground->GetColor().A, 0.0f);
}

// The mission's rewards and the level-up they bring come with the last story step: the player sees
// each reward popup whole, and the scene plays from its first line once the last one is closed, in
// whichever order the popups and the step arrived.
TEST_F(TutorialDogPopup, TheStoryWaitsUntilTheRewardPopupsAreClosed) {
    PopupsBehaviour& stack = *PopupsBehaviour::Singleton;
    ASSERT_NE(stack.MissionRewardsPopup.Get(), nullptr);
    ASSERT_NE(stack.LevelupPopup.Get(), nullptr);
    // Runs the whole sequence once for each order of arrival, in the same game.
    for (const bool popupsFirst : {true, false}) {
        SCOPED_TRACE(popupsFirst ? "popups, then the step" : "the step, then the popups");
        Activate(PlayerModel::TutorialStepMissonPopup5);
        game.Harness.Step();
        // No frame runs between this step and the popups below, so the story has no chance to
        // appear before they do.
        if (!popupsFirst)
            Activate(PlayerModel::TutorialStepMissonFinished);
        // The mission's rewards are shown last and so lie on top of the level-up; they are closed
        // first below.
        stack.ShowPopup(*stack.LevelupPopup, false);
        stack.ShowPopup(*stack.MissionRewardsPopup, false);
        if (popupsFirst)
            Activate(PlayerModel::TutorialStepMissonFinished);
        // Long enough for a story that ignored the open popups to show itself.
        game.Harness.RunFor(2.0);
        EXPECT_FALSE(popup->IsShown()) << "the rewards are not covered by the story";
        EXPECT_FALSE(PopupsBehaviour::IsTutorialPopup) << "the reward popups take taps";
        EXPECT_TRUE(popup->IsWaitingForRewards());

        // Closing one of the two must not release the story, since the other is still open.
        stack.HidePopup(*stack.MissionRewardsPopup);
        game.Harness.RunFor(1.0);
        EXPECT_FALSE(popup->IsShown()) << "the level-up is still to be seen";
        stack.HidePopup(*stack.LevelupPopup);
        game.Harness.Step(2);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_TRUE(PopupsBehaviour::IsTutorialPopup);
        EXPECT_EQ(Step(), PlayerModel::TutorialStepMissonFinished) << "the step order is the tutorial's";
        // The line did not use up its time during the wait, although more than three seconds
        // passed since the step came.
        EXPECT_EQ(Current(), "It\u2019s true, Bodrik. The humans have left Earth and they abandoned us here.")
            << "the scene plays from its first line";
        // Played through, the scene moves the tutorial on as before.
        while (popup->IsShown() && Step() == PlayerModel::TutorialStepMissonFinished) {
            // Longer than the guard, so that each tap moves the scene on.
            game.Harness.RunFor(0.6);
            Tap();
        }
        EXPECT_EQ(Step(), PlayerModel::TutorialStepMissonRocket1);
        // The next round starts from the mission's last step again.
        Model().GetPlayer().SessionData.TutorialStepActive.clear();
        // Both records are emptied so that the second round can activate the same steps afresh; as
        // done steps they would not be ahead of the player any more.
        Model().GetPlayer().SessionData.TutorialStepsDone.clear();
    }
}

// The story names the player's dog and shows the dog the tutorial mission brings; the scenes and the
// data agree with it, and no dog stands on the stage and in the laboratory at once.
TEST_F(TutorialDogPopup, TheStoryDogsAreTheGamesDogsEachSeenOnce) {
    Tavlin::PlayerSessionData& data = Model().GetPlayer().SessionData;
    ASSERT_FALSE(data.EntityInstances.empty());
    // A copy, so it stays usable when the command further down changes the player's data.
    const Tavlin::EntityInstanceData firstDog = data.EntityInstances.front();
    ASSERT_NE(firstDog.DefData(), nullptr);
    EXPECT_EQ(firstDog.DefData()->Name, "Bodrik") << "the second dog calls the player's dog so";
    EXPECT_EQ(popup->Dog1Graphics, firstDog.DefData()->Graphics);

    ASSERT_FALSE(data.MissionInstances.empty());
    const Tavlin::MissionInstanceData& mission = data.MissionInstances.front();
    // The tests rely on the tutorial's mission being the first in the list, so the id confirms it.
    ASSERT_EQ(mission.InstanceId, data.TutorialMissionId);
    const Tavlin::StructDog* broughtDog = nullptr;
    for (const auto& reward : mission.MissionInstanceRewards) {
        // A reward with a definition id above zero is a dog. A temporary instance with that id
        // gives access to the dog's definition, whose Graphics is compared below.
        if (reward.EntityDefId > 0)
            broughtDog = Tavlin::EntityInstanceData{0, reward.EntityDefId, 1}.DefData();
    }
    ASSERT_NE(broughtDog, nullptr) << "the tutorial mission brings a dog";
    EXPECT_EQ(popup->Dog2Graphics, broughtDog->Graphics)
        << "the dog who speaks is the dog the mission brought";
    const auto* sprite = popup->Dog2Model->GetComponent<Engine::WorldSprite>();
    ASSERT_NE(sprite, nullptr);
    // The file name is the definition's Graphics followed by DogFull.svg, so the stage must show
    // the full picture of that same dog.
    EXPECT_EQ(sprite->SpriteImage,
              Engine::SpriteLibrary::Shared().Load(std::string(Tavlin::AssetManager::MainAtlasPath) + "/" +
                                                   broughtDog->Graphics + "DogFull.svg"));

    // The player's dog at work at table 1 while he speaks on the stage.
    Model().CommandSetEntityForTable(1, firstDog);
    game.Harness.Step();
    auto* table = game.Harness.FindComponent<Tavlin::TableBehaviour>("/Laboratory/Tables/Table1");
    ASSERT_NE(table, nullptr);
    // He has to be seen at the table first; otherwise finding him hidden during the scenes would
    // prove nothing.
    ASSERT_TRUE(Shown(table->EntityObject())) << "the dog works at the table";
    // The player's dog speaks in the first scene and the other dog in the second, yet his place at
    // the table must be empty in both.
    for (const std::string_view step :
         {PlayerModel::TutorialStepProductionFinishedText, PlayerModel::TutorialStepMissonFinished}) {
        SCOPED_TRACE(std::string(step));
        Activate(step);
        game.Harness.Step();
        EXPECT_TRUE(Shown(popup->Tutorial3D.Get()));
        EXPECT_FALSE(Shown(table->EntityObject())) << "the dog on the stage is not also at his table";
    }
    // A step without a scene clears the stage, which is what lets the table show him again.
    Activate(PlayerModel::TutorialStepMissonRocket1);
    game.Harness.Step();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(Shown(table->EntityObject())) << "back at his table once the story is over";
}

TEST_F(TutorialDogPopup, StepsWithoutAStoryHideThePopup) {
    for (std::string_view step :
         {PlayerModel::TutorialStepProduction1, PlayerModel::TutorialStepMissonHUDIcon,
          PlayerModel::TutorialStepMissonRocket2}) {
        SCOPED_TRACE(step);
        // The checks follow without a frame in between, so the popup has to hide as the step
        // changes. In the first round it is still showing the intro, which makes that a real
        // change.
        Activate(step);
        EXPECT_FALSE(popup->IsShown());
        EXPECT_FALSE(PopupsBehaviour::IsTutorialPopup);
    }
}

TEST_F(TutorialDogPopup, TheDevelopersSkipHidesThePopup) {
    // The intro is on screen at this point, and the skip has to take it down and clear the static
    // flag at once.
    Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(PopupsBehaviour::IsTutorialPopup);
}

TEST(TutorialDogPopupAtStart, StaysHiddenOnceTheTutorialIsFinished) {
    TavlinTest::TemporaryFolder folder;
    // Saved before the boot, so the game starts with the tutorial behind it and never has a scene
    // to show.
    ASSERT_TRUE(TavlinTest::GameBoot::LeavePlayerPastTheTutorial(folder.Path()));
    TavlinTest::GameBoot game(folder.Path());
    ASSERT_TRUE(game.Boot());
    // A few frames give a popup that wrongly started a scene the time to appear.
    game.Harness.Step(3);
    auto* popup = game.Harness.FindComponent<TutorialDogPopupBehaviour>(PopupPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(PopupsBehaviour::IsTutorialPopup);
}

}  // namespace

namespace {

TEST_F(TutorialDogPopup, TappingAProductionTableDoesNothingWhileThePopupShows) {
    // The narrator's scene: its single line would end the scene on a tap after the guard, so the tap
    // comes within it; neither the popup nor the table under it may react.
    Activate(PlayerModel::TutorialStepProductionFinished);
    game.Harness.Step();
    // Stays empty when no visible object bears the table's name.
    std::optional<Engine::Vector2> tableAt;
    for (const Engine::VisibleWorldObject& shown : game.Harness.Probe().VisibleWorld()) {
        if (shown.Name == "Table1")
            tableAt = shown.TapPoint;
    }
    // A table out of view cannot be tapped, which says nothing about the popup, so the test is
    // skipped instead of failed.
    if (!tableAt)
        GTEST_SKIP() << "the laboratory has no table 1 on screen";
    EXPECT_TRUE(PopupsBehaviour::IsTutorialPopup);
    (void)game.Harness.TapAt(*tableAt);  // whether a table popup opened is checked below
    // A table popup that did open would be on the stack by then. The narrator's line lasts longer
    // than this second, so its scene is still running.
    game.Harness.RunFor(1.0);
    EXPECT_FALSE(PopupsBehaviour::IsPopup) << "no table popup opened";
    EXPECT_TRUE(popup->IsShown());
    // The step is unchanged, so the tap did not count as one on the story either.
    EXPECT_EQ(Step(), "TutorialStepProductionFinished");
}

}  // namespace
