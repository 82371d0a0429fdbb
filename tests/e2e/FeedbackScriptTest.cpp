// The game's answers seen as another program sees them, through the script mode's ui dump: a popup
// growing while it opens, and a claim's "+25" and the HUD counter counting up, then all at rest.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;
using TavlinTest::ScriptedGame;

constexpr const char* Dogs = "/PopupCanvas/Popups/DogsPopup";
constexpr const char* Coins = "/ManagementCanvas/SafeArea/MainRoom/TopPanel/CoinsCounter/Value";
constexpr const char* Amount = "/PopupCanvas/RewardFlights/Text0/Label";

// A missing entry and an entry without text both read as empty, so string checks need no null
// test. std::stoi throws on an empty string, though, so the counter must be in the dump wherever
// its number is read.
std::string TextAt(const Json& ui, const char* path) {
    const Json entry = ScriptedGame::Entry(ui, path);
    return entry.is_null() ? std::string() : entry.value("text", "");
}

// A player past the tutorial: the game at rest in the laboratory.
void PastTheTutorial(ScriptedGame& game) {
    game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
    game.Model({{"cmd", "DevCommandSkipTutorial"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
}

TEST(FeedbackScript, APopupGrowsWhileItOpens) {
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    PastTheTutorial(game);
    game.Do({{"cmd", "key"}, {"name", "F7"}});
    std::vector<double> widths;
    // Six reads, three frames apart: the first comes right after the key, the last 15 frames
    // later.
    for (int step = 0; step < 6; ++step) {
        const Json entry = ScriptedGame::Entry(game.Ui(), Dogs);
        ASSERT_FALSE(entry.is_null()) << "step " << step;
        widths.push_back(entry["rect"][2].get<double>());
        game.Frames(3);
    }
    // With a final width of 960 the first must be under 931.2, so a popup that opens at full size
    // fails.
    EXPECT_LT(widths.front(), widths.back() * 0.97) << "it starts smaller";
    for (std::size_t i = 1; i < widths.size(); ++i)
        EXPECT_GE(widths[i], widths[i - 1]) << "and only grows";
    EXPECT_DOUBLE_EQ(widths.back(), 960.0) << "to its full size";
}

TEST(FeedbackScript, AClaimFloatsItsAmountAndTheCounterCountsUp) {
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    PastTheTutorial(game);
    game.Do({{"cmd", "tap"}, {"world", "Table1"}});
    game.Do({{"cmd", "advance"}, {"seconds", 0.7}});
    game.Do({{"cmd", "tap"}, {"text", "Assign"}});
    game.Do({{"cmd", "tap"}, {"text", "Start"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    game.Do({{"cmd", "tap"}, {"text", "Speed up"}});
    game.Do(
        {{"cmd", "tap"}, {"text", "Pay"}, {"under", "/PopupCanvas/Popups/SetDogToTablePopup/TableSpeedup"}});
    game.Do({{"cmd", "frames"}, {"n", 2}});
    // Read after the speed-up is paid and before the claim, so the 25 is measured from the claim
    // alone.
    const int before = std::stoi(TextAt(game.Ui(), Coins));
    game.Do({{"cmd", "tap"}, {"text", "Claim"}});

    std::vector<int> shown;
    bool amountSeen = false;
    for (int step = 0; step < 12; ++step) {
        const Json ui = game.Ui();
        // Kept once seen, so one sample with the label is enough.
        amountSeen = amountSeen || TextAt(ui, Amount) == "+25";
        shown.push_back(std::stoi(TextAt(ui, Coins)));
        game.Frames(6);
    }
    EXPECT_TRUE(amountSeen) << "the claim floats its amount";
    EXPECT_EQ(shown.front(), before) << "the counter waits for the coins";
    EXPECT_EQ(shown.back(), before + 25);
    int between = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        // Strictly between: from 100, say, 101 to 124 count while 100 and 125 do not. A jump
        // straight to the total would leave this at 0.
        between += shown[i] > before && shown[i] < before + 25 ? 1 : 0;
    }
    EXPECT_GE(between, 2) << "it counts through the values between";

    game.Do({{"cmd", "advance"}, {"seconds", 1}});
    // Empty here covers both a label that is gone and one left without text.
    EXPECT_EQ(TextAt(game.Ui(), Amount), "") << "the amount has faded";
}

}  // namespace
