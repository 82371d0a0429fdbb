/*
 * Plays one session past the tutorial and checks what its steps do on screen, by waiting for texts
 * and tapping controls, and in the save, through the state command. The steps build on one
 * another: the offer adds the gems that more than cover the random dog, and snapshots taken
 * between the purchases are the baselines for the checks that follow.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;

constexpr const char* Bottom = "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/";
constexpr const char* Popups = "/PopupCanvas/Popups/";

// Gives 0 for an item with no entry, so a stock used up reads the same whether its entry stays at
// 0 or is gone.
int Item(const Json& save, int id) {
    for (const Json& item : save["ItemInstances"]) {
        if (item["Id"] == id)
            return item["Value"].get<int>();
    }
    return 0;
}

// A player who has finished the tutorial plays the HUD's screens through the game binary, as a
// script would: a level-up, the rocket, an offer bought through the store's dialogue and a random dog.
TEST(HudScript, LevelUpRocketOfferAndRandomDog) {
    TavlinTest::TemporaryFolder folder;
    TavlinTest::ScriptedGame game(folder, {"--ads", "instant", "--store", "normal"});
    const std::filesystem::path shots =
        std::filesystem::path(TAVLIN_GAME_BINARY).parent_path().parent_path() / "screenshots" / "hud";
    std::filesystem::create_directories(shots);
    // Used for the one command that is expected to fail; the others go through ok.
    const auto ask = [&](const Json& command) { return game.Ask(command); };
    const auto ok = [&](const Json& command) { return game.Do(command); };
    // Asks the game anew on each call; a result kept in a variable is a snapshot and does not
    // follow later changes.
    const auto save = [&] { return ok({{"cmd", "state"}})["save"]; };
    const auto shoot = [&](const std::string& name) {
        ok({{"cmd", "screenshot"}, {"path", (shots / ("script-" + name + ".png")).string()}});
    };
    const auto model = [&](const Json& line) { return ok({{"cmd", "model"}, {"line", line}}); };

    ok({{"cmd", "frames"}, {"n", 5}});
    model({{"cmd", "DevCommandSkipTutorial"}});
    ok({{"cmd", "advance"}, {"seconds", 2.5}});
    EXPECT_EQ(save()["TutorialFinished"], true);
    shoot("1-hud");

    // Enough experience for level 2: the level-up popup with its rewards, closed by its button.
    const int level = save()["Level"].get<int>();
    model({{"cmd", "DevCommandAddItem"}, {"itemId", 3}, {"value", 40}});
    ok({{"cmd", "wait_text"}, {"text", "LEVEL UP !"}, {"seconds", 2}});
    ok({{"cmd", "advance"}, {"seconds", 0.6}});
    EXPECT_EQ(save()["Level"], level + 1);
    shoot("2-level-up");
    ok({{"cmd", "tap"}, {"text", "CLAIM"}});
    ok({{"cmd", "advance"}, {"seconds", 0.3}});
    // Waits briefly for a text that should not come: no success within the 0.2 seconds shows that
    // the popup is gone.
    EXPECT_NE(ask({{"cmd", "wait_text"}, {"text", "LEVEL UP !"}, {"seconds", 0.2}})["ok"], true) << "closed";

    // The rocket built from 30 parts.
    model({{"cmd", "DevCommandAddItem"}, {"itemId", 4}, {"value", 30}});
    ok({{"cmd", "tap"}, {"path", std::string(Bottom) + "RocketButton"}});
    ok({{"cmd", "wait_text"}, {"text", "0 / 12000"}, {"seconds", 1}});
    ok({{"cmd", "advance"}, {"seconds", 0.5}});
    shoot("3-rocket");
    ok({{"cmd", "tap"}, {"path", std::string(Popups) + "RocketPopup/BuildButton"}});
    ok({{"cmd", "wait_text"}, {"text", "30 / 12000"}, {"seconds", 1}});
    ok({{"cmd", "wait_text"}, {"text", "Not enough rocket parts"}, {"seconds", 1}});
    // One press puts in all the parts held: progress goes from 0 to 30 and the stock from 30 to 0.
    EXPECT_EQ(save()["RocketProgress"], 30);
    EXPECT_EQ(Item(save(), 4), 0);
    shoot("4-rocket-built");
    ok({{"cmd", "tap"}, {"path", std::string(Popups) + "RocketPopup/CloseButton"}});

    // Offer 2 bought through the store's confirmation dialogue.
    const Json before = save();
    ok({{"cmd", "tap"}, {"path", std::string(Bottom) + "OffersButton"}});
    ok({{"cmd", "wait_text"}, {"text", "4,99 €"}, {"seconds", 3}});
    ok({{"cmd", "advance"}, {"seconds", 0.5}});
    shoot("5-shop");
    // The tap finds the offer by its price, so the price must be on screen first, as the wait
    // above makes sure.
    ok({{"cmd", "tap"}, {"text", "4,99 €"}});
    ok({{"cmd", "wait_text"}, {"text", "Offer in progress..."}, {"seconds", 1}});
    ok({{"cmd", "wait_text"}, {"text", "Buy"}, {"seconds", 2}});
    shoot("6-store-dialogue");
    ok({{"cmd", "tap"}, {"text", "Buy"}});
    ok({{"cmd", "wait_text"}, {"text", "OFFER REWARDS !"}, {"seconds", 2}});
    ok({{"cmd", "advance"}, {"seconds", 0.6}});
    const Json bought = save();
    // If item 1 stood at 50 before, it must now be 150; the two new entities are compared by count
    // only.
    EXPECT_EQ(Item(bought, 1), Item(before, 1) + 100);
    EXPECT_EQ(bought["EntityInstances"].size(), before["EntityInstances"].size() + 2);
    shoot("7-offer-rewards");
    ok({{"cmd", "tap"}, {"text", "CLAIM"}});
    ok({{"cmd", "advance"}, {"seconds", 0.3}});

    // A random dog for 25 gems, shown in the dogs screen.
    ok({{"cmd", "tap"}, {"path", std::string(Popups) + "OffersPopup/RandomDog/BuyButton"}});
    ok({{"cmd", "advance"}, {"seconds", 0.6}});
    const Json dog = save();
    // Measured from the snapshot after the offer: 150 gems, say, become 125.
    EXPECT_EQ(Item(dog, 1), Item(bought, 1) - 25);
    EXPECT_EQ(dog["EntityInstances"].size(), bought["EntityInstances"].size() + 1);
    shoot("8-random-dog");
}

}  // namespace
