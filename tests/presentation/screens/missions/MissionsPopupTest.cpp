/*
 * Checks the missions popup against the model behind it: row order, the buttons of each state,
 * what a start costs, skipping, speeding up, collecting, and the tutorial's steps. Tests usually
 * arrange missions and balances in the model, open the popup so that it builds its rows, press
 * buttons directly on their components, and then read both the rows and the model. The base
 * fixture boots an undrawn game; one derived fixture swaps in ad services that show no video, and
 * another turns drawing on to compare pixels. Rows live only until the popup closes or rebuilds,
 * so they are looked up again by mission id afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServiceModes.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/SceneProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/common/VideoButtonLock.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
#include "presentation/screens/missions/MissionIconDogBehaviour.h"
#include "presentation/screens/missions/MissionItemBehaviour.h"
#include "presentation/screens/missions/MissionSpeedupPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/IconRewardBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "scenes/missions/MissionsPopupTemplate.h"
#include "support/GameBoot.h"
#include "utils/formatting/TimeUtils.h"

namespace {

using Tavlin::MissionInstanceData;
using Tavlin::MissionItemBehaviour;
using Tavlin::PlayerModel;

// An empty reference counts as not shown, so a missing button fails an expectation instead of
// crashing the test.
bool Shown(const Engine::Ref<Tavlin::BaseButtonBehaviour>& button) {
    return button && button->GetSceneObject().ActiveSelf();
}

// Shown comes first because it also guards against an empty reference; only then is the button
// dereferenced to ask whether it accepts a press.
bool Pressable(const Engine::Ref<Tavlin::BaseButtonBehaviour>& button) {
    return Shown(button) && button->GetSceneObject().GetComponent<Engine::Button>()->IsInteractable();
}

// Presses the component itself, with no pointer and no hit test, so a button that is covered or
// off screen can still be pressed. Tests that care whether a player could press it check Pressable
// first.
void Press(const Engine::Ref<Tavlin::BaseButtonBehaviour>& button) {
    ASSERT_TRUE(button);
    button->GetSceneObject().GetComponent<Engine::Button>()->Press();
}

// The real game booted headless, with the missions popup at hand.
class MissionsScreen : public ::testing::Test {
protected:
    // The flag decides whether the game is booted with drawing; it is off unless a derived fixture
    // asks for it.
    explicit MissionsScreen(bool drawn = false) : Game({}, drawn) {}
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the accessors below are not
    // reached without a booted game.
    void SetUp() override { ASSERT_TRUE(Game.Boot()); }

    Tavlin::GameModelContext& Context() {
        return *Tavlin::BaseBehaviour::StaticPresentationContext->GameModel;
    }
    PlayerModel& Model() { return Context().GetPlayerModel(); }
    // Looks the mission up anew on every call and gives null once it has left the list. Tests
    // therefore hold on to ids, as pointers into the vector may not survive a replacement.
    MissionInstanceData* Mission(int id) { return Model().GetPlayer().GetMission(id); }
    // This is the model's own list, not a copy: tests rename, clear and resize its missions in
    // place.
    std::vector<MissionInstanceData>& Missions() { return Model().GetPlayer().SessionData.MissionInstances; }
    Tavlin::PopupsBehaviour& Stack() { return *Tavlin::PopupsBehaviour::Singleton.Get(); }
    Tavlin::MissionsPopupBehaviour& Popup() { return *Stack().MissionsPopup.Get(); }

    // Free play: the tutorial over and five missions from the level's pool.
    void FreePlay() {
        Context().DevCommandSkipTutorial();
        Context().DevCommandGenerateMissions();
    }
    void SetCoins(int value) { Model().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value = value; }
    void SetGems(int value) { Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value = value; }
    // Fills every slot of the mission with a new dog through the model.
    void Staff(int missionInstanceId) {
        // Ids are collected before any command runs, so the requirements are not being iterated
        // while they are filled.
        std::vector<int> slots;
        for (const auto& requirement : Mission(missionInstanceId)->MissionInstanceRequirements)
            slots.push_back(requirement.InstanceId);
        for (int slot : slots)
            Model().CommandSetEntityForMission(Model().AddDogInstance(1, 3), missionInstanceId, slot);
    }
    // Starting charges the mission's fee, so tests set a sufficient coin balance before they call
    // this.
    void StartStaffed(int missionInstanceId) {
        Staff(missionInstanceId);
        Model().CommandStartMission(*Mission(missionInstanceId));
    }
    // The step after showing gives the popup a frame before its rows are examined; Close does the
    // same after hiding.
    void Open() {
        Stack().ShowPopup(Popup(), true);
        Game.Harness.Step();
    }
    void Close() {
        Popup().HideSelf();
        Game.Harness.Step();
    }
    // Empty references are kept as null entries, so an index here is the same position as in the
    // popup's own list.
    std::vector<MissionItemBehaviour*> Rows() {
        std::vector<MissionItemBehaviour*> rows;
        for (const auto& row : Popup().MissionItemBehaviours())
            rows.push_back(row.Get());
        return rows;
    }
    MissionItemBehaviour* RowOf(int missionInstanceId) {
        for (MissionItemBehaviour* row : Rows()) {
            if (row != nullptr && row->MissionInstanceId() == missionInstanceId)
                return row;
        }
        return nullptr;
    }
    // An empty row is recorded as 0, which keeps the positions of the others and can't pass for
    // the mission a test looks for.
    std::vector<int> RowOrder() {
        std::vector<int> ids;
        for (MissionItemBehaviour* row : Rows())
            ids.push_back(row != nullptr ? row->MissionInstanceId() : 0);
        return ids;
    }
    std::vector<int> MissionIds() {
        std::vector<int> ids;
        for (const auto& mission : Missions())
            ids.push_back(mission.InstanceId);
        return ids;
    }
    // The same scale as a mission's StartTime, so tests can place a start before or after the
    // present by plain arithmetic.
    static double Now() { return Tavlin::TimeUtils::CurrentTimestamp(); }

    TavlinTest::GameBoot Game;
};

// SortMissions is a three-way comparison: -1 puts the first mission ahead, 1 puts it behind, and 0
// leaves the two equal. It needs only two mission records, so no game is booted.
TEST(MissionsOrder, FinishedFirstThenOfferedThenRunningByEndTime) {
    struct Case {
        const char* Name;
        bool Finished1;
        double Start1;
        bool Finished2;
        double Start2;
        int Expected;
    };
    // A start of 0 without the finished flag means offered, and any other start means running.
    // Several pairs appear in both directions, to show that swapping the arguments flips the sign.
    const Case cases[] = {
        {"finished before offered", true, 0, false, 0, -1},
        {"offered after finished", false, 0, true, 0, 1},
        {"finished before running", true, 0, false, 100, -1},
        {"offered before running", false, 0, false, 100, -1},
        {"running after offered", false, 100, false, 0, 1},
        {"earlier end first", false, 100, false, 200, -1},
        {"later end last", false, 300, false, 200, 1},
        {"two offered are equal", false, 0, false, 0, 0},
        {"two finished are equal", true, 0, true, 0, 0},
        {"equal end times are equal", false, 100, false, 100, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Id 1 is the tutorial template; its end is the start plus its duration for both missions.
        MissionInstanceData m1;
        m1.Id = 1;
        m1.Finished = test.Finished1;
        m1.StartTime = test.Start1;
        // Init has to follow the id and the start time, because the end is worked out from them.
        // With a shared duration d, starts of 100 and 200 end at 100 + d and 200 + d, so the first
        // sorts ahead.
        m1.Init();
        MissionInstanceData m2;
        m2.Id = 1;
        m2.Finished = test.Finished2;
        m2.StartTime = test.Start2;
        m2.Init();
        EXPECT_EQ(Tavlin::MissionsPopupBehaviour::SortMissions(m1, m2), test.Expected);
    }
}

TEST_F(MissionsScreen, RowsFollowTheDisplayOrderAndAFinishMovesOnlyAtTheNextRebuild) {
    FreePlay();
    SetCoins(10'000'000);
    ASSERT_GE(Missions().size(), 4u);
    const int late = Missions()[0].InstanceId;
    const int early = Missions()[1].InstanceId;
    const int finished = Missions()[2].InstanceId;
    StartStaffed(late);
    StartStaffed(early);
    // Moving the start 500 into the future pushes this mission's end past the other's, although it
    // was started first. Init then brings the end time in line with the new start.
    Mission(late)->StartTime = Now() + 500;
    Mission(late)->Init();
    Model().FinishMission(*Mission(finished));

    Open();
    std::vector<int> order = RowOrder();
    // The size is checked before indexing from the back. With five missions, index 0 is the
    // finished one, 1 and 2 are offered, 3 is the running one that ends first and 4 the one that
    // ends last.
    ASSERT_EQ(order.size(), Missions().size());
    EXPECT_EQ(order.front(), finished);
    EXPECT_EQ(order[order.size() - 2], early);
    EXPECT_EQ(order.back(), late);

    // The early one finishes while the popup is open: its row switches to collect where it stands.
    Model().FinishMission(*Mission(early));
    // Finishing must not reorder rows under the player's finger: the list is compared with the
    // order recorded before the finish.
    EXPECT_EQ(RowOrder(), order);
    MissionItemBehaviour* row = RowOf(early);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->CollectButton));
    EXPECT_FALSE(Shown(row->SpeedupMissionButton));
    EXPECT_FALSE(Shown(row->StartMissionButton));
    EXPECT_FALSE(row->DurationSlider->GetSceneObject().ActiveSelf());

    // Reopening sorts it among the finished ones at the top.
    Close();
    Open();
    order = RowOrder();
    // Two finished missions compare as equal, so either may come first; only their place at the
    // top is fixed.
    EXPECT_TRUE((order[0] == early && order[1] == finished) || (order[0] == finished && order[1] == early));
}

TEST_F(MissionsScreen, EachStateShowsItsOwnButtons) {
    FreePlay();
    // Plenty of coins, so the fee can't get in the way of starting the mission that has to be
    // running.
    SetCoins(10'000'000);
    const int offered = Missions()[0].InstanceId;
    const int running = Missions()[1].InstanceId;
    const int finished = Missions()[2].InstanceId;
    StartStaffed(running);
    Model().FinishMission(*Mission(finished));
    Open();

    struct Case {
        const char* Name;
        int Mission;
        bool Start, Skip, Speedup, Collect, Bar;
    };
    // The three missions share one open popup, so each row must take its buttons from its own
    // mission's state. Only the running one shows the duration bar.
    const Case cases[] = {
        {"offered", offered, true, true, false, false, false},
        {"running", running, false, false, true, false, true},
        {"finished", finished, false, false, false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        MissionItemBehaviour* row = RowOf(test.Mission);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->StartMissionButton), test.Start);
        EXPECT_EQ(Shown(row->SkipMissionButton), test.Skip);
        EXPECT_EQ(Shown(row->SpeedupMissionButton), test.Speedup);
        EXPECT_EQ(Shown(row->CollectButton), test.Collect);
        EXPECT_EQ(row->DurationSlider->GetSceneObject().ActiveSelf(), test.Bar);
        EXPECT_EQ(row->Name->Text(), Mission(test.Mission)->MissionName);
        // A row holds one icon for each reward and one slot for each requirement of its mission.
        EXPECT_EQ(row->MissionRewards().size(), Mission(test.Mission)->MissionInstanceRewards.size());
        EXPECT_EQ(row->MissionDogs().size(), Mission(test.Mission)->MissionInstanceRequirements.size());
    }
}

TEST_F(MissionsScreen, StartNeedsTheCoinsAndEverySlotFilled) {
    FreePlay();
    const int id = Missions()[0].InstanceId;
    const int fee = Mission(id)->DefData()->mission_cost_value;
    // Without a requirement the case with empty slots would be startable, because there would be
    // nothing left to fill.
    ASSERT_FALSE(Mission(id)->MissionInstanceRequirements.empty());

    struct Case {
        const char* Name;
        int Coins;
        bool Staffed;
        bool Startable;
    };
    // The order matters: all cases use the same mission, and once it has been staffed its slots
    // stay filled, so the empty case runs first. A fee of 100, for example, would be tried with
    // 100, 99 and 100 coins, and only the last start is allowed.
    const Case cases[] = {
        {"empty slots", fee, false, false},
        {"coins short", fee - 1, true, false},
        {"coins and dogs", fee, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        SetCoins(test.Coins);
        if (test.Staffed)
            Staff(id);
        // Each case opens the popup anew after setting the balance and the dogs, so the row is
        // built from that state.
        Open();
        MissionItemBehaviour* row = RowOf(id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Shown(row->StartMissionButton));
        EXPECT_EQ(Pressable(row->StartMissionButton), test.Startable);
        Close();
    }
}

TEST_F(MissionsScreen, AMissionWithoutSlotsStartsOnceTheCoinsSuffice) {
    FreePlay();
    const int id = Missions()[0].InstanceId;
    // The slots are removed before the popup opens, so the row is built without any.
    Mission(id)->MissionInstanceRequirements.clear();
    SetCoins(Mission(id)->DefData()->mission_cost_value);
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->MissionDogs().empty());
    ASSERT_TRUE(Pressable(row->StartMissionButton));
    Press(row->StartMissionButton);
    EXPECT_GT(Mission(id)->EndTime(), 0);
    // The balance was exactly the fee, so paying it leaves nothing.
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Coins).Value, 0);
    EXPECT_TRUE(Shown(row->SpeedupMissionButton));
    EXPECT_TRUE(row->DurationSlider->GetSceneObject().ActiveSelf());
}

TEST_F(MissionsScreen, TheBarRunsFromFullToEmptyAndStaysEmptyPastTheEndUntilTheTick) {
    FreePlay();
    SetCoins(10'000'000);
    const int id = Missions()[0].InstanceId;
    StartStaffed(id);
    const int duration = Mission(id)->DefData()->mission_time_value;
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    // A little time has passed since the start, so the bar may already be slightly below full;
    // 0.05 allows for that.
    EXPECT_NEAR(row->DurationSlider->Value(), 1.0f, 0.05f);
    EXPECT_FALSE(row->DurationSliderText->Text().empty());

    // Started long ago: the end has passed, but no tick has finished it yet.
    Mission(id)->StartTime = Now() - duration - 100;
    Mission(id)->Init();
    // The row is refreshed by hand because stepping the game would run the tick that finishes the
    // mission, and the state between the end and that tick would never be seen.
    row->Refresh();
    EXPECT_FALSE(Mission(id)->Finished);
    EXPECT_EQ(row->DurationSlider->Value(), 0.0f);

    // The next frame's tick finishes it and the row shows collect.
    Game.Harness.Step();
    EXPECT_TRUE(Mission(id)->Finished);
    EXPECT_TRUE(Shown(row->CollectButton));
}

TEST_F(MissionsScreen, SkipWaitsForTheEndOfTheTutorialsMissionChapter) {
    // A new player: the tutorial is on and its mission chapter not reached.
    const int id = Missions()[0].InstanceId;
    struct Case {
        const char* Name;
        std::string Step;  // empty: the tutorial ends
        bool Skip;
    };
    const std::vector<Case> cases = {
        {"intro", std::string(PlayerModel::TutorialStepIntro), false},
        {"mission popup", std::string(PlayerModel::TutorialStepMissonPopup3), false},
        {"mission finished current", std::string(PlayerModel::TutorialStepMissonFinished), true},
        {"mission finished done", std::string(PlayerModel::TutorialStepMissonRocket1), true},
        {"tutorial over", "", true},
    };
    // The cases move one and the same tutorial forward, so they follow its order and the one that
    // ends it comes last. The popup is opened afresh for each, so the row reflects the step just
    // set.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        if (test.Step.empty())
            Context().DevCommandSkipTutorial();
        else
            Model().CommandTutorialStepActivate(test.Step);
        Open();
        MissionItemBehaviour* row = RowOf(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->SkipMissionButton), test.Skip);
        Close();
    }
}

TEST_F(MissionsScreen, ARewardedSkipReplacesTheMissionByExactlyOne) {
    FreePlay();
    const std::vector<int> before = MissionIds();
    Open();
    MissionItemBehaviour* row = RowOf(before[0]);
    ASSERT_NE(row, nullptr);
    Press(row->SkipMissionButton);
    // With the default services the video is shown and rewarded within these three frames.
    Game.Harness.Step(3);
    const std::vector<int> after = MissionIds();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Mission(before[0]), nullptr);
    // The size is unchanged, the first id is gone and all the others are still there, so exactly
    // one mission was replaced. With five missions, four ids survive and one is new.
    for (std::size_t index = 1; index < before.size(); ++index)
        EXPECT_NE(Mission(before[index]), nullptr);
    EXPECT_EQ(Popup().MissionItemBehaviours().size(), after.size());
    EXPECT_EQ(RowOf(before[0]), nullptr);
}

TEST_F(MissionsScreen, AVideoSpeedupFinishesTheMissionAtNoCost) {
    FreePlay();
    SetCoins(10'000'000);
    const int id = Missions()[0].InstanceId;
    StartStaffed(id);
    // With no gems at all, a speed-up that charged for itself could not succeed unnoticed.
    SetGems(0);
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    Press(row->SpeedupMissionButton);
    // The panel's NailsButton plays the video; the paid way is GemsButton.
    Press(row->MissionSpeedupPopup->NailsButton);
    Game.Harness.Step(3);
    EXPECT_TRUE(Mission(id)->Finished);
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value, 0);
    EXPECT_FALSE(row->MissionSpeedupPopup->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Shown(row->CollectButton));
}

// The same screen over an ad service that has no video, or whose video fails to show.
class MissionsScreenWithoutVideos : public MissionsScreen,
                                    public ::testing::WithParamInterface<Engine::AdsMode> {
protected:
    // The services must be chosen before the base SetUp, because that is where the game boots and
    // takes them into use.
    void SetUp() override {
        Engine::PlatformServiceSettings services = TavlinTest::GameBoot::DefaultServices();
        services.Ads = GetParam();
        Game.UseServices(services);
        MissionsScreen::SetUp();
        // A video "loads" a few seconds after the start.
        Game.Harness.RunFor(5);
    }
};

TEST_P(MissionsScreenWithoutVideos, SkipLeavesTheMissionAndLocksTheButton) {
    FreePlay();
    const std::vector<int> before = MissionIds();
    Open();
    MissionItemBehaviour* row = RowOf(before[0]);
    ASSERT_NE(row, nullptr);
    Press(row->SkipMissionButton);
    // One second is long enough for the request to fail, and short enough that a service whose
    // show failed has not yet loaded its next video, so the button is locked in both modes.
    Game.Harness.RunFor(1);
    EXPECT_EQ(row->SkipMissionButton->LockReason(), "Video not available");
    EXPECT_FALSE(Pressable(row->SkipMissionButton));
    EXPECT_EQ(MissionIds(), before);
}

TEST_P(MissionsScreenWithoutVideos, SpeedupLeavesTheMissionRunningAndLocksTheVideoButton) {
    FreePlay();
    SetCoins(10'000'000);
    const int id = Missions()[0].InstanceId;
    StartStaffed(id);
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    Press(row->SpeedupMissionButton);
    Press(row->MissionSpeedupPopup->NailsButton);
    Game.Harness.RunFor(1);
    EXPECT_EQ(row->MissionSpeedupPopup->NailsButton->LockReason(), "Video not available");
    // The speed-up must leave the mission as it was: not finished, and still with an end time from
    // its start.
    EXPECT_FALSE(Mission(id)->Finished);
    EXPECT_GT(Mission(id)->EndTime(), 0);
}

TEST_P(MissionsScreenWithoutVideos, VideoButtonsSayWhyTheyAreLockedAndUnlockWhenAVideoIsReady) {
    FreePlay();
    SetCoins(10'000'000);
    const int running = Missions()[0].InstanceId;
    StartStaffed(running);
    const int offered = Missions()[1].InstanceId;
    Open();
    MissionItemBehaviour* skipRow = RowOf(offered);
    MissionItemBehaviour* speedRow = RowOf(running);
    ASSERT_TRUE(skipRow != nullptr && speedRow != nullptr);
    Press(speedRow->SpeedupMissionButton);
    auto& panel = *speedRow->MissionSpeedupPopup;
    // Reads the label on every call, so the same helper serves before and after the caption
    // changes.
    const auto skipCaption = [&] {
        return skipRow->SkipMissionButton->GetSceneObject()
            .GetComponentInChildren<Engine::TextLabel>()
            ->Text();
    };
    // Whether a press is still possible depends on the service: one without videos may have locked
    // the button already, while one that fails does so only after trying to show. The panel's
    // button is handled alike, as the first failure may have locked it too.
    if (Pressable(skipRow->SkipMissionButton))
        Press(skipRow->SkipMissionButton);
    if (Pressable(panel.NailsButton))
        Press(panel.NailsButton);
    Game.Harness.Step(3);
    EXPECT_FALSE(Pressable(skipRow->SkipMissionButton));
    EXPECT_EQ(skipCaption(), MissionItemBehaviour::NoVideoCaption) << "the button says why";
    EXPECT_FALSE(Pressable(panel.NailsButton));
    EXPECT_EQ(panel.HintText->Text(), Tavlin::VideoButtonLock::VideoNotAvailableReason);

    // A failed show loads the next video a few seconds later; an unavailable service never has one.
    const bool comesBack = GetParam() == Engine::AdsMode::Fail;
    Game.Harness.RunFor(4);
    EXPECT_EQ(Pressable(skipRow->SkipMissionButton), comesBack);
    EXPECT_EQ(skipCaption(),
              comesBack ? MissionItemBehaviour::SkipCaption : MissionItemBehaviour::NoVideoCaption);
    EXPECT_EQ(Pressable(panel.NailsButton), comesBack);
    EXPECT_EQ(panel.HintText->Text(), comesBack ? Tavlin::MissionSpeedupPopupBehaviour::DefaultHint
                                                : Tavlin::VideoButtonLock::VideoNotAvailableReason);
}

// Every TEST_P above runs once for each of the two modes. The function at the end turns the mode
// into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(AdModes, MissionsScreenWithoutVideos,
                         ::testing::Values(Engine::AdsMode::Unavailable, Engine::AdsMode::Fail),
                         [](const auto& info) {
                             return info.param == Engine::AdsMode::Fail ? "Fail" : "Unavailable";
                         });

TEST_F(MissionsScreen, ClosingDestroysTheRowsAndReopeningBuildsFreshOnes) {
    FreePlay();
    Open();
    // A copy, because closing empties the popup's own list. These references turn false once their
    // rows are destroyed, which is how the test sees that none was merely hidden.
    const std::vector<Engine::Ref<MissionItemBehaviour>> first = Popup().MissionItemBehaviours();
    ASSERT_EQ(first.size(), Missions().size());
    Close();
    EXPECT_TRUE(Popup().MissionItemBehaviours().empty());
    for (const auto& row : first)
        EXPECT_FALSE(row) << "a row survived the hide";
    Open();
    ASSERT_EQ(Popup().MissionItemBehaviours().size(), Missions().size());
    Game.Harness.Step();
    // The container's children are counted as well as the popup's list, since an old row left in
    // the scene would not appear in that list.
    EXPECT_EQ(Popup().Content->GetSceneObject().ChildCount(), static_cast<int>(Missions().size()));
}

TEST_F(MissionsScreen, CollectingRebuildsWithTheReplacementAndOpensTheRewards) {
    FreePlay();
    const std::size_t count = Missions().size();
    const int id = Missions()[0].InstanceId;
    // Finished straight through the model, so the test needs neither dogs nor coins to reach the
    // collect button.
    Model().FinishMission(*Mission(id));
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    Press(row->CollectButton);
    // No frame is stepped after the press: the mission's removal, its replacement, the rebuilt
    // rows and the rewards popup are all expected by the time the press returns. The old row
    // pointer must not be used from here on.
    EXPECT_EQ(Mission(id), nullptr);
    EXPECT_EQ(Missions().size(), count);
    EXPECT_EQ(RowOf(id), nullptr);
    EXPECT_EQ(Popup().MissionItemBehaviours().size(), count);
    const auto popups = Stack().CurrentPopups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), Stack().MissionRewardsPopup.Get());
}

TEST_F(MissionsScreen, ADogStaysInARunningMissionButLeavesAnOfferedOne) {
    FreePlay();
    SetCoins(10'000'000);
    const int offered = Missions()[0].InstanceId;
    const int running = Missions()[1].InstanceId;
    Staff(offered);
    StartStaffed(running);
    Open();
    struct Case {
        const char* Name;
        int Mission;
        bool Removed;
    };
    const Case cases[] = {{"offered", offered, true}, {"running", running, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        MissionItemBehaviour* row = RowOf(test.Mission);
        ASSERT_NE(row, nullptr);
        ASSERT_FALSE(row->MissionDogs().empty());
        Tavlin::MissionIconDogBehaviour* slot = row->MissionDogs().front().Get();
        EXPECT_TRUE(Shown(slot->BaseButton));
        const int requirement = slot->MissionRequirementInstanceId();
        Press(slot->BaseButton);
        // A dog id of 0 means an empty slot. For the offered mission the press must make this
        // comparison true; for the running one the dog's id stays and it remains false.
        EXPECT_EQ(Mission(test.Mission)->GetRequirement(requirement)->DogInstanceId == 0, test.Removed);
        if (test.Removed) {
            // One empty slot is enough to lock the start again, even with coins to spare.
            EXPECT_FALSE(Pressable(row->StartMissionButton));
            // The slot is fetched from the row again instead of through the pointer taken before
            // the press, so the check looks at what the row holds now.
            EXPECT_FALSE(Shown(row->MissionDogs().front()->BaseButton));
        }
    }
}

TEST_F(MissionsScreen, TheGemsSpeedupIsLockedWhenTheGemsFallShort) {
    FreePlay();
    SetCoins(10'000'000);
    const int id = Missions()[0].InstanceId;
    StartStaffed(id);
    const int price = Mission(id)->DefData()->speedup_gems_cost;
    // One gem short is the tightest balance that must still be refused; the exact price is tried
    // further down.
    SetGems(price - 1);
    Open();
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    Press(row->SpeedupMissionButton);
    Tavlin::MissionSpeedupPopupBehaviour& panel = *row->MissionSpeedupPopup.Get();
    ASSERT_TRUE(panel.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Pressable(panel.GemsButton));
    EXPECT_TRUE(Pressable(panel.NailsButton)) << "the video stays on offer";
    // Even called directly, a short balance buys nothing.
    panel.OnClickedSpeedupGems();
    EXPECT_FALSE(Mission(id)->Finished);
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value, price - 1);

    SetGems(price);
    // The balance was changed directly in the model while the panel was open, so the panel is
    // given its mission again to make it take the new amount into account.
    panel.SetData(id);
    ASSERT_TRUE(Pressable(panel.GemsButton));
    Press(panel.GemsButton);
    EXPECT_TRUE(Mission(id)->Finished);
    // Paying the exact price leaves 0, which also shows that the refused attempt before it took
    // nothing.
    EXPECT_EQ(Model().GetPlayer().GetItem(Tavlin::ItemType::Gems).Value, 0);
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Shown(row->CollectButton));
}

TEST_F(MissionsScreen, TheTutorialsMissionStepsAdvanceFromThisScreen) {
    // The tutorial at its mission chapter, as the production chapter leaves it.
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonHUDIcon));
    const int id = Model().GetPlayer().SessionData.TutorialMissionId;
    ASSERT_NE(Mission(id), nullptr);
    // No current step reads as an empty string, so it can be compared like any other step.
    auto step = [&] { return Model().GetCurrentTutorialStep().value_or(""); };

    // From here on each action must move the tutorial by itself: opening the popup, opening the
    // chooser, assigning a dog, starting, opening the speed-up panel, paying and collecting.
    // Leaving one out or changing the order breaks the later expectations.
    Open();
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonPopup1);
    MissionItemBehaviour* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(Shown(row->SkipMissionButton));

    // The slot opens the dog chooser; assigning there fills the slot and closes it.
    Tavlin::IconDogBehaviour& slot = *row->MissionDogs().front()->IconDog.Get();
    // Calls the icon's click handler directly, in place of a tap on the empty slot.
    slot.OnClickedFill();
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonPopup2);
    Tavlin::DogsPopupBehaviour& chooser = *Stack().DogsPopup.Get();
    ASSERT_EQ(Stack().CurrentPopups().back(), &chooser);
    ASSERT_TRUE(chooser.CurrentEntityInstanceData().has_value());
    Press(chooser.AssignButton);
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonPopup3);
    EXPECT_NE(Mission(id)->MissionInstanceRequirements.front().DogInstanceId, 0);
    EXPECT_EQ(Stack().CurrentPopups().back(), &Popup());
    SetCoins(Mission(id)->DefData()->mission_cost_value);
    ASSERT_TRUE(Pressable(row->StartMissionButton));

    Press(row->StartMissionButton);
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonPopup4);
    Press(row->SpeedupMissionButton);
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonPopup5);
    // Has to cover the speed-up's price, or the gems button would buy nothing and the step would
    // not move on.
    SetGems(100);
    Press(row->MissionSpeedupPopup->GemsButton);
    // Paying for the speed-up leaves no step active; the next one begins only when the reward is
    // collected.
    EXPECT_EQ(step(), "");
    EXPECT_TRUE(Mission(id)->Finished);

    Press(row->CollectButton);
    EXPECT_EQ(step(), PlayerModel::TutorialStepMissonFinished);
    EXPECT_EQ(Missions().size(), 4u);
    EXPECT_EQ(Popup().MissionItemBehaviours().size(), 4u);
    // The chapter's end is reached: skipping is offered now.
    for (MissionItemBehaviour* fresh : Rows())
        EXPECT_TRUE(Shown(fresh->SkipMissionButton));
}

}  // namespace

namespace {

// The missions screen drawn, for what only the picture shows.
class MissionCards : public MissionsScreen {
protected:
    // Passing true boots the game with drawing, which the pixel checks below depend on.
    MissionCards() : MissionsScreen(true) {}

    // The cast is unchecked and relies on the drawn game using the offscreen renderer.
    Engine::OffscreenRenderer& Renderer() {
        return static_cast<Engine::OffscreenRenderer&>(Game.Display->GetRenderer());
    }
    // An object's visible rectangle in screen pixels, top-left origin.
    Engine::Rect OnScreen(const Engine::SceneObject& object) {
        // An object that can't be seen fails the expectation and yields an empty rectangle, so the
        // optional is never dereferenced without a value.
        const auto visible = Game.Harness.Probe().FindVisible(object);
        EXPECT_TRUE(visible.has_value()) << object.Path();
        if (!visible)
            return {};
        Engine::Rect rect = visible->PixelRect;
        // The probe measures from the bottom of the screen and PixelAt from the top, so the
        // rectangle is flipped. On a screen 1920 high, a rectangle 200 high at 100 from the bottom
        // starts at 1920 - 100 - 200 = 1620 from the top.
        rect.Y = static_cast<float>(Renderer().OutputSize().Height) - rect.Y - rect.Height;
        return rect;
    }
    // Coordinates are cut down to whole pixels, not rounded.
    Engine::Color Pixel(float x, float y) {
        return Renderer().PixelAt(static_cast<int>(x), static_cast<int>(y));
    }
    static bool Same(const Engine::Color& a, const Engine::Color& b) {
        // With channels running from 0 to 1, this accepts a difference of one 8-bit step and
        // rejects two. Alpha is not compared.
        constexpr float Tolerance = 1.5f / 255.0f;
        return std::abs(a.R - b.R) <= Tolerance && std::abs(a.G - b.G) <= Tolerance &&
               std::abs(a.B - b.B) <= Tolerance;
    }
};

TEST_F(MissionCards, NoEmptyRatingLongNamesOnTwoLinesRewardsNamedAndAnOpaqueSpeedupPanel) {
    FreePlay();
    SetCoins(10'000'000);
    const std::string longName = "Looking for the lost master in the old observatory";
    Missions().resize(2);  // both rows on screen, whatever their order
    Missions()[0].MissionName = "Dig";
    Missions()[1].MissionName = longName;
    Open();
    // Lets the popup finish opening before positions and pixels are read; while it is still moving
    // they would not be the final ones.
    Game.Harness.AdvanceTime(0.6);
    Game.Harness.Step();
    const std::vector<MissionItemBehaviour*> rows = Rows();
    ASSERT_GE(rows.size(), 2u);

    // The card's top-right corner, where the art had three grey stars, is the card's plain white (on the
    // card with the short name, whose text ends well before it).
    {
        // Both missions are offered and compare as equal, so the row with the short name is found
        // by its text, not by its place.
        MissionItemBehaviour* shortRow = rows[0]->Name->Text() == longName ? rows[1] : rows[0];
        const Engine::Rect card = OnScreen(shortRow->GetSceneObject());
        const float unit = card.Width / 480.0f;  // the card art is 480 units wide
        // The reference colour comes from the same height, further right than the three points
        // compared with it, which lie at 430, 404 and 378 units. On a card 960 pixels wide a unit
        // is 2 pixels, so the first is 860 pixels from its left edge.
        const Engine::Color plain = Pixel(card.X + 470 * unit, card.Y + 28 * unit);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(Same(Pixel(card.X + (430 - k * 26) * unit, card.Y + 28 * unit), plain))
                << "a star where the card has nothing to rate";
        }
    }

    // A long name wraps onto a second line at a readable size, inside its box.
    MissionItemBehaviour* longRow = nullptr;
    for (MissionItemBehaviour* row : rows) {
        if (row->Name->Text() == longName)
            longRow = row;
    }
    ASSERT_NE(longRow, nullptr);
    Engine::TextLabel& name = *longRow->Name;
    const Engine::Rect box = name.GetSceneObject().GetRectTransform()->GetRect();
    EXPECT_GE(name.FontSize(), 30.0f) << "not shrunk to a tiny line";
    // A single line is about as tall as the font size, so more than one and a half times that
    // means a second line. At size 30 the text must be taller than 45.
    EXPECT_GT(name.RenderedHeight(), name.FontSize() * 1.5f) << "two lines";
    EXPECT_LE(name.RenderedHeight(), box.Height);
    EXPECT_LE(name.RenderedWidth(), box.Width);

    // XP says what it is (its bulb looks like nothing else once named; "parts" and "nails" would not fit
    // a reward's strip at a readable size on a small window, and their pictures differ).
    std::vector<std::string> values;
    for (MissionItemBehaviour* row : rows) {
        for (const auto& reward :
             row->GetSceneObject().GetComponentsInChildren<Tavlin::IconRewardBehaviour>())
            values.push_back(reward->Value->Text());
    }
    const auto named = [&](const std::string& unit) {
        // The leading space makes the unit a word of its own after the amount, as in "25 XP".
        return std::any_of(values.begin(), values.end(),
                           [&](const std::string& v) { return v.ends_with(" " + unit); });
    };
    EXPECT_TRUE(named("XP")) << testing::PrintToString(values);

    // The speed-up panel covers its row: where the panel has nothing of its own (right of its hint,
    // below its close button) the row's reward icon does not show through.
    const int id = rows[0]->MissionInstanceId();
    // The mission is started behind the open popup, so the popup is closed and opened again to
    // build its rows from the new state. That destroys the rows collected above, which is why the
    // id was taken first.
    StartStaffed(id);
    Close();
    Open();
    Game.Harness.AdvanceTime(0.6);
    MissionItemBehaviour* running = RowOf(id);
    ASSERT_NE(running, nullptr);
    Press(running->SpeedupMissionButton);
    Game.Harness.Step(2);
    const Engine::Rect panel = OnScreen(running->MissionSpeedupPopup->GetSceneObject());
    // Converts the template's units to pixels, so the sample points below keep their place on the
    // panel at any window size.
    const float unit = panel.Width / Tavlin::MissionsPopupTemplate::RowWidth;
    const Engine::Color shade = Pixel(panel.X + 20 * unit, panel.Y + 170 * unit);
    // Six points, from 770 to 870 in steps of 20, are compared with a plain spot near the panel's
    // left edge. A reward icon showing through would change the colour of at least one it reaches.
    for (float x = 770; x <= 870; x += 20) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Same(Pixel(panel.X + x * unit, panel.Y + 150 * unit), shade)) << "the row shows through";
    }
}

}  // namespace
