/*
 * Plays one production round through the real game binary, run as a child process that takes a
 * JSON command per line and answers each with a JSON line. Taps, time and screenshots go in as
 * commands, and the results are read from the save that the state command returns. The steps build
 * on each other: a dog must be assigned before the start, and the table must be finished before
 * the claim.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

// The game binary in script mode, asked one JSON line at a time.
class ScriptedGame {
public:
    // The save and the error log live in the caller's temporary folder, so that folder must
    // outlive the game; the test declares it first for this reason. The time and the seed are
    // passed as constants, so runs do not differ through them.
    explicit ScriptedGame(const TavlinTest::TemporaryFolder& folder)
        : _game(TAVLIN_GAME_BINARY,
                {"--headless", "--script", "-", "--data-dir", (folder.Path() / "data").string(), "--now",
                 "1766480000", "--seed", "1"},
                (folder.Path() / "stderr.txt").string()) {}

    // Each command is paired with the next line read, so an answer left unread would shift all
    // later ones. No line gives a null Json, and a line that does not parse gives a discarded
    // value instead of an exception.
    Json Ask(const Json& command) {
        _game.Send(command.dump());
        const std::optional<std::string> line = _game.ReadLine();
        return line ? Json::parse(*line, nullptr, false) : Json();
    }
    // Asks and fails the test unless the answer is ok.
    Json Do(const Json& command) {
        // A failed expectation here does not stop the test; the commands after it are still sent.
        Json answer = Ask(command);
        EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << answer;
        return answer;
    }
    void Model(const Json& line) { Do({{"cmd", "model"}, {"line", line}}); }
    Json Save() { return Do({{"cmd", "state"}})["save"]; }
    void Screenshot(const std::string& name) {
        const auto folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "lab";
        std::filesystem::create_directories(folder);
        Do({{"cmd", "screenshot"}, {"path", (folder / (name + ".png")).string()}});
    }

private:
    TavlinTest::ChildProcess _game;
};

// An item without an entry in the save counts as 0.
int Balance(const Json& save, int itemId) {
    for (const Json& item : save["ItemInstances"]) {
        if (item["Id"] == itemId)
            return item["Value"].get<int>();
    }
    return 0;
}

// The reference points into the save passed in. With a temporary, as in TableRecord(game.Save(),
// 1), it is good only until the end of that full expression. A missing table throws, as there is
// no record to refer to.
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
    // Without this, writing to a game that has already exited would kill the whole test process
    // through the signal.
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
    game.Model({{"cmd", "DevCommandSkipTutorial"}});
    game.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 1}, {"value", 500}});
    // Read after the setup commands, so the final check counts only coins gained from here on.
    const int coins = Balance(game.Save(), 2);
    game.Screenshot("script-1-laboratory");

    game.Do({{"cmd", "tap"}, {"world", "Table1"}});
    game.Do({{"cmd", "advance"}, {"seconds", 0.7}});
    game.Screenshot("script-2-table-popup");

    game.Do({{"cmd", "tap"}, {"text", "Assign"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TableRecord(game.Save(), 1)["EntityInstanceId"], 1) << "the first dog works at table 1";
    game.Screenshot("script-3-dog-chosen");

    game.Do({{"cmd", "tap"}, {"text", "Start"}});
    game.Do({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_GT(TableRecord(game.Save(), 1)["ProductionStart"].get<double>(), 0);
    game.Screenshot("script-4-running");

    game.Do({{"cmd", "tap"}, {"text", "Speed up"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    game.Screenshot("script-5-speedup");
    // The path limits the search to the speed-up panel, so a "Pay" elsewhere on screen is not
    // tapped.
    game.Do(
        {{"cmd", "tap"}, {"text", "Pay"}, {"under", "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TableRecord(game.Save(), 1)["Finished"], true);
    game.Screenshot("script-6-finished");

    game.Do({{"cmd", "tap"}, {"text", "Claim"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    // Both balances come from this one snapshot. Gems: 30 held before the grant, plus 500, less 1
    // spent, makes 529.
    const Json save = game.Save();
    EXPECT_EQ(Balance(save, 2), coins + 25) << "table 1's first level yields 25 coins";
    EXPECT_EQ(Balance(save, 1), 500 + 30 - 1) << "the speed-up cost one gem";
    game.Screenshot("script-7-claimed");
}

}  // namespace
