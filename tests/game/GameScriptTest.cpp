#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

// The game binary's script mode boots the game itself and reaches its model.
TEST(GameScript, BootsTheGameAndReachesItsModel) {
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ScriptedGame game(folder);
    EXPECT_EQ(game.Ask(R"({"cmd":"frames","n":5})")["ok"], true);
    const Json state = game.Ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true) << state;
    EXPECT_TRUE(state["save"].is_object());
    const Json ui = game.Ask(R"({"cmd":"ui"})");
    ASSERT_EQ(ui["ok"], true);
    bool popups = false;
    for (const Json& entry : ui["ui"])
        popups = popups || entry["path"] == "/PopupCanvas";
    EXPECT_TRUE(popups) << "the management scene is up";
}

}  // namespace

namespace {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Coins(const Json& save) {
    for (const Json& item : save["ItemInstances"]) {
        if (item["Id"] == 2)
            return item["Value"].get<int>();
    }
    return 0;
}

// The player's save file in a data folder (named after the device identifier).
std::filesystem::path SaveIn(const std::filesystem::path& data) {
    std::string id = FileText(data / "device-id");
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    return data / id;
}

// The script's first line arrives before the game has loaded the save: "state" and "model" wait for
// it, so they read and change the player's real progress, never an empty one written over it.
TEST(GameScript, CommandsBeforeTheLoadWaitForTheSaveAndNeverReplaceIt) {
    TavlinTest::TemporaryFolder folder;
    const std::filesystem::path data = TavlinTest::ScriptedGame::DataDir(folder);
    int coins = 0;
    {
        TavlinTest::ScriptedGame game(folder);
        game.Frames(10);
        game.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 2}, {"value", 1000}});
        coins = Coins(game.Save());
        game.Process().CloseInput();
        EXPECT_EQ(game.Process().Wait(), 0);
    }
    ASSERT_EQ(coins, 1200);
    {
        TavlinTest::ScriptedGame game(folder);
        const Json added = game.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 2}, {"value", 5}});
        EXPECT_EQ(added["out"].back(), Json::parse(R"({"result":null})")) << added;
        game.Process().CloseInput();
        EXPECT_EQ(game.Process().Wait(), 0);
    }
    const Json saved = Json::parse(FileText(SaveIn(data)));
    EXPECT_EQ(saved["Level"], 1) << saved;
    EXPECT_EQ(Coins(saved), coins + 5);
    {
        TavlinTest::ScriptedGame game(folder);
        const Json state = game.Ask(R"({"cmd":"state"})");
        ASSERT_EQ(state["ok"], true) << state;
        EXPECT_EQ(state["save"], saved);
        game.Process().CloseInput();
        EXPECT_EQ(game.Process().Wait(), 0);
    }
}

// While the error screen of a failed start is up, nothing reads or writes the player's save.
TEST(GameScript, AfterAFailedStartTheSaveIsNeitherReadNorWritten) {
    TavlinTest::TemporaryFolder folder;
    const std::filesystem::path data = TavlinTest::ScriptedGame::DataDir(folder);
    {
        TavlinTest::ScriptedGame game(folder);
        game.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 2}, {"value", 1000}});
        game.Process().CloseInput();
        EXPECT_EQ(game.Process().Wait(), 0);
    }
    const std::string before = FileText(SaveIn(data));
    ASSERT_FALSE(before.empty());
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(TAVLIN_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Definitions" / "Dogs.json") << "{ \"Dogs\": [ {";

    TavlinTest::ScriptedGame game(folder, {"--assets", assets.string()});
    for (const char* line : {R"({"cmd":"model","line":{"cmd":"DevCommandAddItem","itemId":2,"value":5}})",
                             R"({"cmd":"state"})", R"({"cmd":"model","line":{"cmd":"save"}})"}) {
        SCOPED_TRACE(line);
        const Json answer = game.Ask(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer.value("error", "").find("the game could not start"), std::string::npos) << answer;
    }
    game.Frames(30);
    game.Process().CloseInput();
    game.Process().Wait();
    EXPECT_EQ(FileText(SaveIn(data)), before);
}

// Two copies of the game on one save would both write it, and whoever wrote last would win: a second
// copy on the same data folder says the game is running and ends at once, touching nothing.
TEST(GameScript, ASecondCopyOnTheSameDataFolderRefusesToStart) {
    TavlinTest::TemporaryFolder folder;
    const std::filesystem::path data = TavlinTest::ScriptedGame::DataDir(folder);
    TavlinTest::ScriptedGame running(folder);
    running.Model({{"cmd", "DevCommandAddItem"}, {"itemId", 2}, {"value", 1000}});
    const std::string save = FileText(SaveIn(data));
    // No display here: a window run cannot show its box and prints the message instead.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"headless", {"--headless", "--frames", "30"}},
        {"script", {"--headless", "--script", "-"}},
        {"window", {"--frames", "30"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> arguments = testCase.arguments;
        arguments.insert(arguments.end(), {"--data-dir", data.string()});
        const std::filesystem::path errors = folder.Path() / (std::string(testCase.name) + "-stderr.txt");
        TavlinTest::ChildProcess second(TAVLIN_GAME_BINARY, arguments, errors.string());
        second.CloseInput();
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_NE(FileText(errors).find("Tavlin is already running with the data folder " + data.string()),
                  std::string::npos)
            << FileText(errors);
        EXPECT_EQ(FileText(SaveIn(data)), save);
    }
    EXPECT_EQ(Coins(running.Save()), 1200) << "the first copy plays on";
    running.Process().CloseInput();
    EXPECT_EQ(running.Process().Wait(), 0);

    // Once it has ended, the folder is free again.
    TavlinTest::ChildProcess next(TAVLIN_GAME_BINARY,
                                  {"--headless", "--frames", "3", "--data-dir", data.string()},
                                  (folder.Path() / "next-stderr.txt").string());
    EXPECT_EQ(next.Wait(), 0) << FileText(folder.Path() / "next-stderr.txt");
}

}  // namespace
