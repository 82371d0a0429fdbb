/*
 * Checks that the game binary, started on an empty folder without naming a scene, comes up with a
 * running model and its interface. A few frames are run first, then the model's save and the list
 * of interface objects are requested.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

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
    // One entry with exactly this path is enough; its place in the list does not matter.
    bool popups = false;
    for (const Json& entry : ui["ui"])
        popups = popups || entry["path"] == "/PopupCanvas";
    EXPECT_TRUE(popups) << "the management scene is up";
}

}  // namespace
