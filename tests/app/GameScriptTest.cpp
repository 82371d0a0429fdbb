#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

// The game binary's script mode boots the game itself and reaches its model.
TEST(GameScript, BootsTheGameAndReachesItsModel) {
    std::signal(SIGPIPE, SIG_IGN);
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ChildProcess game(TAVLIN_GAME_BINARY,
                                  {"--headless", "--script", "-", "--data-dir",
                                   (folder.Path() / "data").string(), "--now", "1766480000", "--seed", "1"},
                                  (folder.Path() / "stderr.txt").string());
    const auto ask = [&](const std::string& command) {
        game.Send(command);
        const std::optional<std::string> line = game.ReadLine();
        return line ? Json::parse(*line, nullptr, false) : Json();
    };
    EXPECT_EQ(ask(R"({"cmd":"frames","n":5})")["ok"], true);
    const Json state = ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true) << state;
    EXPECT_TRUE(state["save"].is_object());
    const Json ui = ask(R"({"cmd":"ui"})");
    ASSERT_EQ(ui["ok"], true);
    bool popups = false;
    for (const Json& entry : ui["ui"])
        popups = popups || entry["path"] == "/PopupCanvas";
    EXPECT_TRUE(popups) << "the management scene is up";
}

}  // namespace
