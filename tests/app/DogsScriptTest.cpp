/*
 * Plays a short session against the real game binary, run headless as a child process. Commands go
 * in as one JSON object per line and each is answered by one line, so the steps run strictly in
 * order and depend on the state left by those before. The screen's texts are checked first, then
 * the save behind them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

// A player with three Biscuits opens the dogs screen with its development key, upgrades and browses.
TEST(DogsScript, OpenBrowseAndUpgradeThroughTheGame) {
    // Writing to a child that has already exited raises SIGPIPE, which by default would end the
    // whole test program.
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ChildProcess game(TAVLIN_GAME_BINARY,
                                  {"--headless", "--script", "-", "--data-dir",
                                   (folder.Path() / "data").string(), "--now", "1766480000", "--seed", "1"},
                                  (folder.Path() / "stderr.txt").string());
    // Parsing runs with exceptions off, and a closed output gives a null value, whose "ok" differs
    // from true.
    const auto ask = [&](const std::string& command) {
        game.Send(command);
        const std::optional<std::string> line = game.ReadLine();
        return line ? Json::parse(*line, nullptr, false) : Json();
    };
    ASSERT_EQ(ask(R"({"cmd":"advance","seconds":2})")["ok"], true);
    // Past the tutorial, whose story popup covers the screens.
    ASSERT_EQ(ask(R"({"cmd":"model","line":{"cmd":"DevCommandSkipTutorial"}})")["ok"], true);
    // Two additions of definition 1 bring its count to the 3 needed; definition 6 supplies a
    // second dog to browse to.
    for (const char* def : {"1", "1", "6"}) {
        const Json added =
            ask(std::string(R"({"cmd":"model","line":{"cmd":"DevCommandAddItem","defId":)") + def + "}}");
        ASSERT_EQ(added["ok"], true) << added;
    }
    ASSERT_EQ(ask(R"({"cmd":"key","name":"F7"})")["ok"], true);
    EXPECT_EQ(ask(R"({"cmd":"wait_text","text":"Count\n3 / 3","seconds":2})")["ok"], true)
        << "the first dog with its two copies";
    // The upgrade uses up two copies: 3 / 3 becomes 1 / 3.
    const Json upgrade = ask(R"({"cmd":"tap","text":"Upgrade"})");
    ASSERT_EQ(upgrade["ok"], true) << upgrade;
    EXPECT_EQ(ask(R"({"cmd":"wait_text","text":"Count\n1 / 3","seconds":2})")["ok"], true);
    const Json again = ask(R"({"cmd":"tap","text":"Upgrade"})");
    EXPECT_EQ(again["ok"], false) << "one copy left: the upgrade is locked";
    ASSERT_EQ(ask(R"({"cmd":"tap","text":">"})")["ok"], true);
    EXPECT_EQ(ask(R"({"cmd":"wait_text","text":"Luna","seconds":2})")["ok"], true)
        << "browsing backwards wraps";

    const Json state = ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true);
    const Json& dogs = state["save"]["EntityInstances"];
    ASSERT_EQ(dogs.size(), 2u) << dogs;
    EXPECT_EQ(dogs[0]["DefId"], 1);
    EXPECT_EQ(dogs[0]["Rarity"], 2);
}

}  // namespace
