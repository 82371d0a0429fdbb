/*
 * Drives the HUD of a booted game through model calls and taps, then checks the labels, marks and
 * popups that result. The Hud fixture finishes the tutorial before each of its tests, HudNewPlayer
 * leaves it running, and the experience share is tested as a plain calculation without a game.
 * Many checks read the HUD straight after a model call, with no step in between, so they also
 * require that the refresh happens within that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "presentation/DevBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/hud/HUDBehaviour.h"
#include "presentation/screens/hud/HUDDogButton.h"
#include "presentation/screens/hud/HUDLevelBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "tests/presentation/screens/hud/HudFixture.h"
#include "utils/formatting/NumberFormatter.h"

namespace {

using Tavlin::ItemType;

class Hud : public TavlinTest::HudGame {
protected:
    // The base has to boot the game first, because FinishTutorial reaches the model through the
    // context that booting sets up.
    void SetUp() override {
        HudGame::SetUp();
        FinishTutorial();
    }
    std::string Coins() { return Text(Path(Top, "CoinsCounter/Value")); }
    std::string Gems() { return Text(Path(Top, "GemsCounter/Value")); }
    Engine::Slider& XpBar() { return Component<Engine::Slider>(Path(Top, "Level/XpBar")); }
};

TEST_F(Hud, CoinsUpdateTheCoinsCounterAndNothingElse) {
    // Both balances are copied before the change, so the test holds whatever a player starts with.
    const std::string gems = Gems();
    const int coins = Player().GetItem(ItemType::Coins).Value;
    XpBar().SetValueWithoutNotify(0.77f);  // a value no refresh would give
    Model().AddItem(ItemType::Coins, 123456);
    EXPECT_EQ(Coins(), Tavlin::NumberFormatter::ToFormattedString(coins + 123456));
    EXPECT_EQ(Gems(), gems);
    EXPECT_FLOAT_EQ(XpBar().Value(), 0.77f) << "the level bar listens to experience only";
    EXPECT_FALSE(Shown(Path(Bottom, "RocketButton/Checked"))) << "re-evaluated, still no parts";
}

TEST(HudLevelShare, ExperienceOverTheLevelsNeed) {
    // Traced against a need of 200: 50 gives 0.25, 250 would give 1.25 and is capped at 1, and -5
    // is raised to 0. A null need stands for a level without a requirement and counts as full,
    // whatever the experience.
    const int need = 200;
    const struct {
        int Experience;
        const int* Need;
        float Share;
    } cases[] = {
        {50, &need, 0.25f}, {0, &need, 0.0f}, {250, &need, 1.0f}, {-5, &need, 0.0f}, {5, nullptr, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Experience);
        EXPECT_FLOAT_EQ(Tavlin::HUDLevelBehaviour::ExperienceShare(c.Experience, c.Need), c.Share);
    }
}

TEST_F(Hud, LevelBarShowsTheShareOfTheLevelAndTheNumberAlone) {
    const int level = Player().SessionData.Level;
    const Tavlin::StructPlayerLevel* row = Tavlin::GameDefinitions::Singleton().PlayerLevels->GetById(level);
    ASSERT_NE(row, nullptr);
    // More than 4 makes the integer quarter at least 1, so the starting value on the next line
    // can't go below zero. With a need of 10 the quarter is 2: the player starts at 1, gains 1,
    // and the bar should read 2 / 10 = 0.2.
    ASSERT_GT(row->XP, 4);
    // Stops one point short so that AddItem supplies the last one, and the bar is checked after a
    // real gain of experience.
    Player().GetItem(ItemType::XP).Value = row->XP / 4 - 1;
    Model().AddItem(ItemType::XP, 1);
    EXPECT_NEAR(XpBar().Value(), static_cast<float>(row->XP / 4) / static_cast<float>(row->XP), 1e-6);
    EXPECT_EQ(Text(Path(Top, "Level/Badge/LevelNumber")), std::to_string(level));
    EXPECT_EQ(Text(Path(Top, "Level/LevelButton/Text")), "LEVEL " + std::to_string(level));

    // The badge carries the bare number and the button the word as well, so both labels are
    // checked again after the level changes.
    ModelContext().DevCommandLevelup();
    EXPECT_EQ(Text(Path(Top, "Level/Badge/LevelNumber")), std::to_string(level + 1));
    EXPECT_EQ(Text(Path(Top, "Level/LevelButton/Text")), "LEVEL " + std::to_string(level + 1));
}

TEST_F(Hud, TwoNewDogsMarkTheButtonOnceAndTheScreenOpensOnTheSecond) {
    const std::string mark = Path(Bottom, "DogsButton/Checked");
    EXPECT_FALSE(Shown(mark));
    Model().AddDogInstance(1, 1);
    // The id of the later dog is kept because the button remembers one new dog, and a second
    // arrival replaces the first.
    const int second = Model().AddDogInstance(2, 1);
    EXPECT_TRUE(Shown(mark));
    EXPECT_EQ(Component<Tavlin::HUDDogButton>(Path(Bottom, "DogsButton")).NewDogInstanceId(), second);

    ASSERT_TRUE(game.Harness.TapPath(Path(Bottom, "DogsButton")));
    // Opening the screen uses up the news: the mark goes out, yet the popup must still have
    // received the id that the button held.
    EXPECT_FALSE(Shown(mark));
    ASSERT_EQ(TopPopup(), Stack().DogsPopup.Get());
    ASSERT_TRUE(Stack().DogsPopup->CurrentEntityInstanceData().has_value());
    EXPECT_EQ(Stack().DogsPopup->CurrentEntityInstanceData()->InstanceId, second);

    // Opened again without a new dog: the screen starts at its first dog.
    Stack().HidePopup(*Stack().DogsPopup);
    // Lets a frame pass after hiding the popup before the button is tapped again.
    game.Harness.Step();
    ASSERT_TRUE(game.Harness.TapPath(Path(Bottom, "DogsButton")));
    ASSERT_TRUE(Stack().DogsPopup->CurrentEntityInstanceData().has_value());
    EXPECT_EQ(Stack().DogsPopup->CurrentEntityInstanceData()->InstanceId,
              Player().SessionData.EntityInstances.front().InstanceId);
}

TEST_F(Hud, MissionMarkShowsAFinishedMissionUntilItIsCollected) {
    const std::string mark = Path(Bottom, "MissionsButton/MissionCompleted");
    EXPECT_FALSE(Shown(mark));
    auto& missions = Player().SessionData.MissionInstances;
    ASSERT_FALSE(missions.empty());
    // The flag is set before the event is triggered because the mark is expected to be right as
    // soon as Trigger returns. The event carries the id of the same mission.
    missions.front().Finished = true;
    Tavlin::EventMissionFinished finished;
    finished.MissionInstanceId = missions.front().InstanceId;
    ModelContext().GetEventAggregator().Trigger(finished);
    EXPECT_TRUE(Shown(mark));

    Model().CommandClaimMissionRewards(missions.front().InstanceId);
    EXPECT_FALSE(Shown(mark)) << "the last finished mission was collected";
    EXPECT_EQ(TopPopup(), Stack().MissionRewardsPopup.Get());
}

TEST_F(Hud, RocketMarkShowsWhileThePlayerHoldsParts) {
    const std::string mark = Path(Bottom, "RocketButton/Checked");
    // Two parts are added and one build call is made, so the mark can go out only if that call
    // uses up both.
    Model().AddItem(ItemType::RocketParts, 2);
    EXPECT_TRUE(Shown(mark));
    Model().CommandBuildRocket();
    EXPECT_FALSE(Shown(mark)) << "the last part went into the rocket";
}

TEST_F(Hud, ScreenButtonsOpenTheirPopupsInPlaceOfTheOneBelow) {
    // The table is built inside the test because its popup pointers come from the running game's
    // stack.
    const struct {
        const char* Button;
        Tavlin::BasePopupBehaviour* Popup;
    } cases[] = {
        {"MissionsButton", Stack().MissionsPopup.Get()},
        {"RocketButton", Stack().RocketPopup.Get()},
        {"ItemsButton", Stack().ItemsPopup.Get()},
        {"OffersButton", Stack().OffersPopup.Get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        ASSERT_TRUE(game.Harness.TapPath(Path(Bottom, c.Button)));
        EXPECT_EQ(TopPopup(), c.Popup);
        // A size of one shows that the tap left a single popup open, not a pile with the right one
        // on top.
        EXPECT_EQ(Stack().CurrentPopups().size(), 1u);
        Stack().HidePopup(*c.Popup);
        game.Harness.Step();
    }
}

TEST_F(Hud, LevelButtonLevelsUpOnlyWhileTheDevelopmentPanelIsEnabled) {
    Tavlin::DevBehaviour* dev = Tavlin::DevBehaviour::Self.Get();
    ASSERT_NE(dev, nullptr);
    const int level = Player().SessionData.Level;
    // The tap must still land while the panel is disabled, so an unchanged level shows that the
    // press was ignored and not that the button was out of reach.
    dev->Enabled = false;
    ASSERT_TRUE(game.Harness.TapPath(Path(Top, "Level/LevelButton")));
    EXPECT_EQ(Player().SessionData.Level, level);
    dev->Enabled = true;
    ASSERT_TRUE(game.Harness.TapPath(Path(Top, "Level/LevelButton")));
    EXPECT_EQ(Player().SessionData.Level, level + 1);
    EXPECT_EQ(TopPopup(), Stack().LevelupPopup.Get());
}

// The test video only logs its outcome: nothing is granted.
TEST_F(Hud, VideoButtonPlaysATestVideoThatGrantsNothing) {
    // Comparing the whole serialized model catches a grant of any kind it records, without naming
    // the items one by one.
    const std::string before = Model().Serialize();
    ASSERT_TRUE(game.Harness.TapPath(Path(Top, "VideoButton")));
    EXPECT_TRUE(game.Logged(Engine::LogKind::Log, "Rewarded"));
    EXPECT_EQ(Model().Serialize(), before);
}

TEST_F(Hud, SoundButtonSwitchesTheSound) {
    // The test relies on sound being on at the start, so a single tap has to switch both the saved
    // setting and the pair of icons.
    EXPECT_TRUE(Shown(Path(Top, "SoundButton/SoundsOn")));
    ASSERT_TRUE(game.Harness.TapPath(Path(Top, "SoundButton")));
    EXPECT_FALSE(Player().SessionData.Sounds);
    EXPECT_TRUE(Shown(Path(Top, "SoundButton/SoundsOff")));
    EXPECT_FALSE(Shown(Path(Top, "SoundButton/SoundsOn")));
}

TEST_F(Hud, CameraFliesFromTheStartPoseToTheRoomInTwoSeconds) {
    Engine::Transform& camera = Object("/Main Camera").GetTransform();
    const Engine::Vector3 start = Object("/HudCameraPoses/StartCameraPos").GetTransform().Position();
    const Engine::Vector3 final = Object("/HudCameraPoses/FinalCameraPos").GetTransform().Position();
    // Few frames have passed since boot, so the flight should be under way but unfinished: nearer
    // to the final Z than the start pose is, yet more than 0.01 away. Absolute distances make this
    // hold whichever way the camera travels along Z.
    EXPECT_LT(std::fabs(camera.Position().Z - final.Z), std::fabs(start.Z - final.Z)) << "on its way";
    EXPECT_GT(std::fabs(camera.Position().Z - final.Z), 0.01f) << "not there yet";
    // Slightly more than the two seconds of the flight, so the camera has come to rest before its
    // position is compared.
    game.Harness.AdvanceTime(2.1);
    EXPECT_NEAR(camera.Position().Y, final.Y, 1e-3);
    EXPECT_NEAR(camera.Position().Z, final.Z, 1e-3);
}

// A new player starts in the tutorial: the mask over the missions button shows at its step alone.
class HudNewPlayer : public TavlinTest::HudGame {};

TEST_F(HudNewPlayer, TutorialMaskShowsOnlyAtTheMissionsButtonStep) {
    const std::string mask = "/ManagementCanvas/SafeArea/TutorialMask";
    // The tutorial must be running here, otherwise the hidden mask below would prove nothing about
    // the step.
    ASSERT_TRUE(Model().GetCurrentTutorialStep().has_value());
    EXPECT_FALSE(Shown(mask));
    Model().CommandTutorialStepActivate(std::string(Tavlin::PlayerModel::TutorialStepMissonHUDIcon));
    EXPECT_TRUE(Shown(mask));
    // The hole lets the finger through to the missions button.
    ASSERT_TRUE(game.Harness.TapPath(Path(Bottom, "MissionsButton")));
    // The popup opened by the tap is closed first, then the step is marked as done, and the mask
    // must go within that call.
    Stack().HidePopup(*Stack().MissionsPopup);
    Model().CommmandTutorialStepDone(std::string(Tavlin::PlayerModel::TutorialStepMissonHUDIcon));
    EXPECT_FALSE(Shown(mask)) << "the next tutorial event hides it";
}

}  // namespace
