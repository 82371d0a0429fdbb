/*
 * Plays the laboratory through script commands and checks the outcome in the save data or the UI
 * dump. The first test follows one production at table 1 from choosing a dog to claiming and
 * compares the balances; the second checks that drags leave the table's popup closed while a quick
 * tap opens it. Each test has its own data folder and game, and lets time or frames pass between
 * an input and the check that depends on it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

using TavlinTest::ScriptedGame;

void Screenshot(ScriptedGame& game, const std::string& name) {
    const auto folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "lab";
    std::filesystem::create_directories(folder);
    game.Do({{"cmd", "screenshot"}, {"path", (folder / (name + ".png")).string()}});
}

// An item without an entry counts as 0, the same as an empty balance, and the first entry with the
// id wins. The keys must exist, since operator[] on a const Json cannot add a missing one.
int Balance(const Json& save, int itemId) {
    for (const Json& item : save["ItemInstances"]) {
        if (item["Id"] == itemId)
            return item["Value"].get<int>();
    }
    return 0;
}

// The result refers into save and is valid only while that document lives: use it within the same
// expression when passing game.Save() directly.
const Json& TableRecord(const Json& save, int tableId) {
    for (const Json& table : save["TableInstances"]) {
        if (table["TableId"] == tableId)
            return table;
    }
    throw std::runtime_error("no table " + std::to_string(tableId));
}

// A player past the tutorial plays table 1 as a player would: tap it, choose the dog, start, speed up
// with gems and claim; the coins grow by the first level's yield.
TEST(LabScript, TapTableOneChooseTheDogStartSpeedUpWithGemsAndClaim) {
    // Writing to a pipe whose reader has died would otherwise end the whole test program by signal
    // instead of failing the write.
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
    game.Model({{"cmd", "DevCommandSkipTutorial"}});
    game.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 1}, {"value", 500}});
    // Read after the tutorial skip and the gem grant, so that anything those change in the coins
    // is already part of the baseline.
    const int coins = Balance(game.Save(), 2);
    Screenshot(game, "script-1-laboratory");

    game.Do({{"cmd", "tap"}, {"world", "Table1"}});
    game.Do({{"cmd", "advance"}, {"seconds", 0.7}});
    Screenshot(game, "script-2-table-popup");

    game.Do({{"cmd", "tap"}, {"text", "Assign"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TableRecord(game.Save(), 1)["EntityInstanceId"], 1) << "the first dog works at table 1";
    Screenshot(game, "script-3-dog-chosen");

    game.Do({{"cmd", "tap"}, {"text", "Start"}});
    game.Do({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_GT(TableRecord(game.Save(), 1)["ProductionStart"].get<double>(), 0);
    Screenshot(game, "script-4-running");

    game.Do({{"cmd", "tap"}, {"text", "Speed up"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    Screenshot(game, "script-5-speedup");
    game.Do(
        {{"cmd", "tap"}, {"text", "Pay"}, {"under", "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TableRecord(game.Save(), 1)["Finished"], true);
    Screenshot(game, "script-6-finished");

    game.Do({{"cmd", "tap"}, {"text", "Claim"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    const Json save = game.Save();
    EXPECT_EQ(Balance(save, 2), coins + 25) << "table 1's first level yields 25 coins";
    // Unlike the coins, this is an absolute amount: the 500 added above plus 30 the save holds
    // besides, less 1, makes 529.
    EXPECT_EQ(Balance(save, 1), 500 + 30 - 1) << "the speed-up cost one gem";
    Screenshot(game, "script-7-claimed");
}

// A quick click (pressed and released within one frame, as xdotool and many touchpads click) on a
// producing table opens it also after the laboratory was dragged; a drag itself still opens nothing.
TEST(LabScript, AQuickClickAfterADragOpensTheProducingTable) {
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
    game.Model({{"cmd", "DevCommandSkipTutorial"}});
    game.Model({{"cmd", "CommandSetEntityForTable"}, {"tableId", 1}, {"entityInstanceId", 1}});
    game.Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
    game.Do({{"cmd", "advance"}, {"seconds", 2.5}});
    const auto popupShown = [&game] {
        return !ScriptedGame::Entry(game.Ui(), "/PopupCanvas/Popups/SetDogToTablePopup").is_null();
    };
    // Each round closes the popup before the next begins, so the check after the drags cannot be
    // met by a popup left open, and the later rounds click after a close as well.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Away from table 1 and back, so that the camera ends where it began but the drags started elsewhere.
        game.Do({{"cmd", "drag"}, {"from", {900, 1100}}, {"to", {300, 1100}}, {"seconds", 0.3}});
        game.Do({{"cmd", "drag"}, {"from", {300, 1100}}, {"to", {900, 1100}}, {"seconds", 0.3}});
        game.Do({{"cmd", "frames"}, {"n", 3}});
        ASSERT_FALSE(popupShown()) << "a drag is no click";
        game.Do({{"cmd", "tap"}, {"world", "Table1"}, {"quick", true}});
        game.Do({{"cmd", "advance"}, {"seconds", 0.8}});
        ASSERT_TRUE(popupShown()) << "the quick click counted";
        game.Do({{"cmd", "tap"}, {"path", "/PopupCanvas/Popups/SetDogToTablePopup/CloseButton"}});
        game.Do({{"cmd", "advance"}, {"seconds", 0.8}});
        ASSERT_FALSE(popupShown());
    }
    // The default of true makes an answer without "ok" fail too: the command has to be refused
    // explicitly.
    EXPECT_FALSE(game.Ask({{"cmd", "tap"}, {"world", "Table1"}, {"quick", 1}}).value("ok", true))
        << "quick is true or false";
}

}  // namespace
