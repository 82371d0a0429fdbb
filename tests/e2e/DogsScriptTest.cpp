/*
 * Drives the game through JSON commands and checks both what the player sees and what the save
 * holds after a dog's upgrade. The steps share one session and lean on each other: the added
 * copies pay for the upgrade, and the state read last shows its result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

// A player with three Bodriks opens the dogs screen with its development key, upgrades and browses.
TEST(DogsScript, OpenBrowseAndUpgradeThroughTheGame) {
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ScriptedGame game(folder);
    ASSERT_EQ(game.Ask(R"({"cmd":"advance","seconds":2})")["ok"], true);
    // Past the tutorial, whose story popup covers the screens.
    ASSERT_EQ(game.Ask(R"({"cmd":"model","line":{"cmd":"DevCommandSkipTutorial"}})")["ok"], true);
    // Def 1 comes twice to give copies; the id is spliced in unquoted so that it arrives as a
    // number.
    for (const char* def : {"1", "1", "6"}) {
        const Json added = game.Ask(
            std::string(R"({"cmd":"model","line":{"cmd":"DevCommandAddItem","defId":)") + def + "}}");
        ASSERT_EQ(added["ok"], true) << added;
    }
    ASSERT_EQ(game.Ask(R"({"cmd":"key","name":"F7"})")["ok"], true);
    EXPECT_EQ(game.Ask(R"({"cmd":"wait_text","text":"Count\n3 / 3","seconds":2})")["ok"], true)
        << "the first dog with its two copies";
    const Json upgrade = game.Ask(R"({"cmd":"tap","text":"Upgrade"})");
    ASSERT_EQ(upgrade["ok"], true) << upgrade;
    EXPECT_EQ(game.Ask(R"({"cmd":"wait_text","text":"Count\n1 / 3","seconds":2})")["ok"], true);
    const Json again = game.Ask(R"({"cmd":"tap","text":"Upgrade"})");
    EXPECT_EQ(again["ok"], false) << "one copy left: the upgrade is locked";
    ASSERT_EQ(game.Ask(R"({"cmd":"tap","text":">"})")["ok"], true);
    EXPECT_EQ(game.Ask(R"({"cmd":"wait_text","text":"Luna","seconds":2})")["ok"], true)
        << "browsing backwards wraps";

    const Json state = game.Ask(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true);
    const Json& dogs = state["save"]["EntityInstances"];
    // One dog held at the start and three added make four; the upgrade uses up two, which leaves
    // def 1 and one other.
    ASSERT_EQ(dogs.size(), 2u) << dogs;
    EXPECT_EQ(dogs[0]["DefId"], 1);
    EXPECT_EQ(dogs[0]["Rarity"], 2);
}

}  // namespace
