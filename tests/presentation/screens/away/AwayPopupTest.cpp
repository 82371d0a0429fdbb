/*
 * Boots the whole game repeatedly on one temporary data directory and checks when the popup about
 * finished work opens after an absence, and what it lists. Session ends the running game and
 * starts the next at a chosen wall-clock time, so the saved progress in the folder is what links
 * two sessions. Most tests first call PlayedOnceWithWorkDone, then start a second session later
 * and inspect the popup through the PopupsBehaviour singleton. Others move the clock between a
 * noted pause and resume instead of rebooting. The last test checks the wording of the time away
 * without a game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/ui/TextLabel.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/away/AwayPopupBehaviour.h"
#include "presentation/screens/away/AwayReport.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"
#include "support/TextFitCheck.h"

namespace {

using Tavlin::AwayPopupBehaviour;
using Tavlin::PopupsBehaviour;

constexpr double Start = Engine::TestHarness::DefaultStartTime;

Tavlin::GameModelContext& Model() {
    return *Corvane::ContextBehavior<Tavlin::GameModelContext>::Context();
}

// Looks through the whole list of current popups, not just the top one, so the popup counts as
// shown even with another above it. A missing stack or an unset popup gives false.
bool AwayPopupShown() {
    PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack == nullptr || !stack->AwayPopup)
        return false;
    const auto popups = stack->CurrentPopups();
    return std::find(popups.begin(), popups.end(), stack->AwayPopup.Get()) != popups.end();
}

// One data directory played in sessions: each session boots the game at a wall-clock time and quits
// when the next one starts (or the test ends).
class AwaySessions : public ::testing::Test {
protected:
    // Boots the game at the time; the previous session quits first.
    void Session(double now) {
        // The old game must be gone before the new one is built: assigning the make_unique result
        // directly would construct the second game on the same folder while the first still lives.
        _game.reset();
        // _drawn is read here, so a test that wants pictures has to set it before its first
        // session.
        _game = std::make_unique<TavlinTest::GameBoot>(_folder->Path(), _drawn);
        // The clock is set before Boot so that the start-up itself already sees the new time.
        _game->Harness.SetWallClock(now);
        ASSERT_TRUE(_game->Boot());
        _game->Harness.Step(2);
    }
    // A first session that ends the tutorial and leaves table 1 ready to claim and one mission
    // finished, then quits.
    void PlayedOnceWithWorkDone() {
        Session(Start);
        Model().DevCommandSkipTutorial();
        Tavlin::PlayerSessionData& state = Model().GetPlayerModel().GetPlayer().SessionData;
        ASSERT_FALSE(state.TableInstances.empty());
        ASSERT_FALSE(state.MissionInstances.empty());
        // The flags are set straight on the player's data, bypassing the commands, so the progress
        // is saved explicitly below for the next session to find.
        state.TableInstances.front().Finished = true;
        state.MissionInstances.front().Finished = true;
        ASSERT_TRUE(Model().SaveProgress());
        // The game keeps running when this returns. Callers can still read its clock or change its
        // data, and the next Session call ends it.
        _game->Harness.Step();
    }
    TavlinTest::GameBoot& Game() { return *_game; }

    void TearDown() override { _game.reset(); }

    // Declared before _game so that it is destroyed after it; the game never outlives its data
    // directory.
    std::unique_ptr<TavlinTest::TemporaryFolder> _folder = std::make_unique<TavlinTest::TemporaryFolder>();
    bool _drawn = false;
    std::unique_ptr<TavlinTest::GameBoot> _game;
};

TEST_F(AwaySessions, OpensAfterFiveMinutesAwayAndNotAfterFour) {
    // The limit is inclusive: 299 seconds away keeps the popup closed, 300 seconds opens it.
    struct Case {
        double Away;
        bool Shown;
    };
    for (const Case test :
         {Case{4 * 60, false}, Case{5 * 60 - 1, false}, Case{5 * 60, true}, Case{3 * 3600, true}}) {
        SCOPED_TRACE(test.Away);
        // The game is stopped before its folder is replaced, and each case gets a fresh folder so
        // that no progress carries over from the case before.
        _game.reset();
        _folder = std::make_unique<TavlinTest::TemporaryFolder>();
        PlayedOnceWithWorkDone();
        // The first session quit at about Start (plus its few frames).
        const double quitAt = Game().Harness.WallClockNow();
        // The time is read from the session that is still running, so the gap between its last
        // frame and the new start is exactly test.Away.
        Session(quitAt + test.Away);
        EXPECT_EQ(AwayPopupShown(), test.Shown);
    }
}

TEST_F(AwaySessions, ListsTheModelsReadyTablesAndFinishedMissionsAndTheTimeAway) {
    PlayedOnceWithWorkDone();
    // That is 7530 seconds: 2 h, 5 min and 30 s. The spare half minute must be dropped, not
    // rounded up, in the text expected below.
    Session(Game().Harness.WallClockNow() + 2 * 3600 + 5 * 60 + 30);
    ASSERT_TRUE(AwayPopupShown());
    AwayPopupBehaviour& popup = *PopupsBehaviour::Singleton->AwayPopup;

    // The expected ids are gathered from the second session's model in its own order, so the
    // comparison covers the order of the report as well as its content.
    std::vector<int> readyTables;
    std::vector<int> finishedMissions;
    for (const auto& table : Model().GetPlayerModel().GetPlayer().SessionData.TableInstances) {
        if (table.Finished)
            readyTables.push_back(table.TableId);
    }
    for (const auto& mission : Model().GetPlayerModel().GetPlayer().SessionData.MissionInstances) {
        if (mission.Finished)
            finishedMissions.push_back(mission.InstanceId);
    }
    EXPECT_EQ(popup.Report().ReadyTableIds, readyTables);
    EXPECT_EQ(popup.Report().FinishedMissionInstanceIds, finishedMissions);
    EXPECT_EQ(popup.Report().Lines.size(), readyTables.size() + finishedMissions.size());
    EXPECT_TRUE(Game().Harness.WaitForText("You were away for 2 h 05 min", 1));
    EXPECT_TRUE(Game().Harness.WaitForText(std::string(AwayPopupBehaviour::TitleText), 1));

    // It only reports: one tap closes it and nothing was claimed.
    const std::string before = Model().GetPlayerModel().Serialize();
    const Engine::TapResult tap = Game().Harness.TapText("You were away for 2 h 05 min");
    EXPECT_TRUE(tap) << tap.Error();
    Game().Harness.Step(2);
    EXPECT_FALSE(AwayPopupShown());
    EXPECT_FALSE(PopupsBehaviour::IsPopup);
    // Comparing the whole serialised player catches a claim, a reward or a changed flag alike.
    EXPECT_EQ(Model().GetPlayerModel().Serialize(), before);
}

TEST_F(AwaySessions, ARunThatEndedWhileAwayCountsAsReady) {
    PlayedOnceWithWorkDone();
    Tavlin::TableInstanceData& table =
        Model().GetPlayerModel().GetPlayer().SessionData.TableInstances.front();
    // Claimed, and a new run started that ends while the game is closed.
    table.Finished = false;
    // An id of 0 means that no dog is at the table, so an empty table is given id 1 before the run
    // starts.
    table.EntityInstanceId = table.EntityInstanceId != 0 ? table.EntityInstanceId : 1;
    table.StartProduction();
    ASSERT_GT(table.ProductionEnd(), 0);
    // The end and the id are copied because Session destroys this game, and the table reference
    // with it.
    const double end = table.ProductionEnd();
    const int tableId = table.TableId;
    ASSERT_TRUE(Model().SaveProgress());
    // Counting from the later of the two times ensures both that the run has ended and that the
    // absence lasts at least ten minutes. A run ending 30 seconds from now gives an absence of 630
    // seconds.
    Session(std::max(end, Game().Harness.WallClockNow()) + 10 * 60);
    ASSERT_TRUE(AwayPopupShown());
    const auto& ready = PopupsBehaviour::Singleton->AwayPopup->Report().ReadyTableIds;
    EXPECT_NE(std::find(ready.begin(), ready.end(), tableId), ready.end());
}

TEST_F(AwaySessions, StaysClosedWhenNothingFinishedMeanwhile) {
    // The tutorial is over but no table ran and no mission was started: nothing waits.
    Session(Start);
    Model().DevCommandSkipTutorial();
    ASSERT_TRUE(Model().SaveProgress());
    Game().Harness.Step();
    Session(Game().Harness.WallClockNow() + 3 * 3600);
    EXPECT_FALSE(AwayPopupShown());
    EXPECT_FALSE(PopupsBehaviour::IsPopup);

    // Nor on coming back from a long pause.
    Engine::ApplicationStateWatcher& state = Game().Harness.GetRuntime().ApplicationState();
    using Change = Engine::ApplicationStateWatcher::Change;
    state.Note(Change::Pause);
    Game().Harness.Step();
    // The clock jumps between the two noted changes, so the pause lasts an hour, well past the
    // five-minute limit.
    Game().Harness.SetWallClock(Game().Harness.WallClockNow() + 3600);
    state.Note(Change::Resume);
    Game().Harness.Step();
    EXPECT_FALSE(AwayPopupShown());
}

TEST_F(AwaySessions, NeverDuringTheTutorial) {
    Session(Start);  // a new player: the tutorial runs
    ASSERT_TRUE(Model().GetPlayerModel().GetCurrentTutorialStep().has_value());
    // An hour exceeds the limit, so a short absence cannot be the reason for the closed popup.
    Session(Game().Harness.WallClockNow() + 3600);
    EXPECT_FALSE(AwayPopupShown());
}

TEST_F(AwaySessions, FirstStartShowsNothing) {
    Session(Start);
    Model().DevCommandSkipTutorial();
    EXPECT_FALSE(AwayPopupShown());
}

TEST_F(AwaySessions, ComingBackFromPauseAfterFiveMinutes) {
    PlayedOnceWithWorkDone();
    // One minute is below the limit, so the finished work is still unreported when the pauses
    // begin.
    Session(Game().Harness.WallClockNow() + 60);
    ASSERT_FALSE(AwayPopupShown());
    Engine::ApplicationStateWatcher& state = Game().Harness.GetRuntime().ApplicationState();
    using Change = Engine::ApplicationStateWatcher::Change;
    struct Case {
        double Paused;
        bool Shown;
    };
    // The order matters: nothing closes the popup between cases, so those expecting it closed must
    // come before the one that opens it.
    for (const Case test : {Case{4 * 60, false}, Case{6 * 60, true}}) {
        SCOPED_TRACE(test.Paused);
        state.Note(Change::Pause);
        Game().Harness.Step();
        Game().Harness.SetWallClock(Game().Harness.WallClockNow() + test.Paused);
        state.Note(Change::Resume);
        Game().Harness.Step();
        EXPECT_EQ(AwayPopupShown(), test.Shown);
    }
}

TEST_F(AwaySessions, AListOfManyFinishedMissionsFitsTheCard) {
    _drawn = true;
    PlayedOnceWithWorkDone();
    Tavlin::PlayerSessionData& state = Model().GetPlayerModel().GetPlayer().SessionData;
    // A copy, not a reference, because push_back below may reallocate the list.
    const Tavlin::MissionInstanceData first = state.MissionInstances.front();
    for (int extra = 1; extra <= 11; ++extra) {
        Tavlin::MissionInstanceData mission = first;
        // The copies get the first mission's id plus 101 to 111, so they differ from it and from
        // each other.
        mission.InstanceId = first.InstanceId + 100 + extra;
        mission.MissionName = "The Extraordinarily Long Expedition Number " + std::to_string(extra);
        mission.Finished = true;
        state.MissionInstances.push_back(mission);
    }
    ASSERT_TRUE(Model().SaveProgress());
    Session(Game().Harness.WallClockNow() + 5 * 3600);
    ASSERT_TRUE(AwayPopupShown());
    // The report keeps one line per entry: at least one table and twelve missions, the original
    // and its eleven copies. Only the displayed text is shortened.
    ASSERT_GE(PopupsBehaviour::Singleton->AwayPopup->Report().Lines.size(), 13u);
    Game().Harness.AdvanceTime(0.5);
    for (const std::string& fault : TavlinTest::TextFitCheck::Faults(*Game().Display))
        ADD_FAILURE() << fault;
    // Beyond a few, the missions are told as a count; the table is still named.
    const std::string shown = PopupsBehaviour::Singleton->AwayPopup->ListText->Text();
    EXPECT_NE(shown.find("12 missions have finished"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Table 1 is ready to claim"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Number 11"), std::string::npos) << shown;
    const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "desktop";
    std::filesystem::create_directories(folder);
    const Engine::Result<void> shot = Game().Display->SaveScreenshot(folder / "away-popup-long-list.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    Game().Harness.Step();
}

TEST_F(AwaySessions, ScreenshotOfThePopup) {
    _drawn = true;
    PlayedOnceWithWorkDone();
    // The picture is saved but not compared with another; the test fails only if the popup stays
    // closed or the file cannot be written.
    Session(Game().Harness.WallClockNow() + 47 * 60);
    ASSERT_TRUE(AwayPopupShown());
    Game().Harness.AdvanceTime(0.5);
    const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "desktop";
    std::filesystem::create_directories(folder);
    const Engine::Result<void> shot = Game().Display->SaveScreenshot(folder / "away-popup.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    Game().Harness.Step();
}

TEST(AwayReportText, FormatsTheTimeAway) {
    struct Case {
        double Seconds;
        const char* Text;
    };
    // Units are cut off, not rounded: 299 seconds is 4 min. Minutes get two digits after hours,
    // and from one day on they are left out, so 26 h and 59 s reads "1 d 2 h". Negative times
    // count as zero. The two huge values do not fit a signed 64-bit integer, so the limit has to
    // apply before any conversion to one.
    for (const Case test :
         {Case{0, "0 min"}, Case{299, "4 min"}, Case{300, "5 min"}, Case{3600 + 5 * 60, "1 h 05 min"},
          Case{26 * 3600 + 59, "1 d 2 h"}, Case{-5, "0 min"},
          // Beyond the range of the game's clocks: the longest time two of them can be apart.
          Case{1e19, "2932896 d 23 h"}, Case{1e300, "2932896 d 23 h"}}) {
        SCOPED_TRACE(test.Seconds);
        EXPECT_EQ(Tavlin::AwayReport::FormatAway(test.Seconds), test.Text);
    }
}

}  // namespace
