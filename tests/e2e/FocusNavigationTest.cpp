/*
 * Plays the game by keyboard and gamepad commands and checks which control holds the focus. The
 * fixture starts a game past the tutorial and shows the ring; Key and Button send input, Focus and
 * Focused read back where it went, and TabTo joins the two to reach a control by its path. Steps
 * that open, close or pan are followed by an advance before the focus is read, except where the
 * immediate answer is what is tested. Within a test, each step starts from the focus the last one
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using Json = nlohmann::json;
using TavlinTest::ScriptedGame;

constexpr const char* Hud = "/ManagementCanvas/";
constexpr const char* Popups = "/PopupCanvas/";

// Searching backwards from position 0 can match only at the very start, so this gives 0 or npos
// and never scans the rest.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The laboratory past the tutorial, with the focus ring shown (its first key only shows it).
struct FocusNavigation : ::testing::Test {
    // Declared before Game, which is built from it and destroyed before it.
    TavlinTest::TemporaryFolder Folder;
    ScriptedGame Game{Folder};

    void SetUp() override {
        Game.Do({{"cmd", "advance"}, {"seconds", 1.5}});
        Game.Model({{"cmd", "DevCommandSkipTutorial"}});
        Game.Do({{"cmd", "advance"}, {"seconds", 1}});
        Key("Tab");
    }
    Json Focus() { return Game.Do({{"cmd", "focus"}}); }
    // A path that is not a string becomes a readable marker, which fails comparisons without
    // throwing.
    std::string Focused() {
        const Json focus = Focus();
        return focus["path"].is_string() ? focus["path"].get<std::string>() : std::string("(none)");
    }
    void Key(const std::string& name, bool shift = false) {
        Game.Do({{"cmd", "key"}, {"name", name}, {"shift", shift}});
    }
    void Button(const std::string& name) { Game.Do({{"cmd", "button"}, {"name", name}}); }
    // Tabs until the path is focused; whether it was reached within one round.
    bool TabTo(const std::string& path) {
        const std::size_t count = Focus()["targets"].size();
        // Checks before each press, so a path already focused costs no key. With 9 targets it
        // gives up after 10 presses, one more than a round.
        for (std::size_t i = 0; i <= count && Focused() != path; ++i)
            Key("Tab");
        return Focused() == path;
    }
};

TEST_F(FocusNavigation, TabWalksEveryControlInReadingOrderAndShiftTabWalksBack) {
    const Json focus = Focus();
    ASSERT_TRUE(focus["shown"].get<bool>());
    const std::vector<std::string> targets = focus["targets"];
    // The HUD's buttons and the table in view, nothing else.
    ASSERT_GE(targets.size(), 9u) << focus;
    EXPECT_EQ(targets.back(), "/Laboratory/Tables/Table1");
    // Stops short of the last target, the table checked above.
    for (std::size_t i = 0; i + 1 < targets.size(); ++i)
        EXPECT_TRUE(StartsWith(targets[i], Hud)) << targets[i];
    EXPECT_EQ(Focused(), targets.front()) << "the first key shows the ring on the first control";

    // Holds the start plus one entry per press: n targets give n + 1 paths, the last being the
    // first again.
    std::vector<std::string> walked{Focused()};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Key("Tab");
        walked.push_back(Focused());
    }
    std::vector<std::string> expected = targets;
    expected.push_back(targets.front());  // and round again
    EXPECT_EQ(walked, expected);
    Key("Tab", true);
    EXPECT_EQ(Focused(), targets.back()) << "Shift+Tab goes back over the start";
    Key("Tab", true);
    // At least 9 targets were asserted, so the index cannot wrap below zero.
    EXPECT_EQ(Focused(), targets[targets.size() - 2]);
}

TEST_F(FocusNavigation, APopupTakesTheFocusAndNothingUnderItCanBeReached) {
    ASSERT_TRUE(TabTo("/Laboratory/Tables/Table1"));
    Key("Return");
    Game.Do({{"cmd", "advance"}, {"seconds", 1}});
    const Json focus = Focus();
    ASSERT_FALSE(focus["targets"].empty());
    // The whole target list is checked, not only the focused control, since a later Tab could
    // otherwise walk under the popup.
    for (const auto& target : focus["targets"])
        EXPECT_TRUE(StartsWith(target.get<std::string>(), Popups)) << "under the popup: " << target;
    EXPECT_TRUE(StartsWith(Focused(), Popups));
    // Its close button is a control like any other.
    ASSERT_TRUE(TabTo("/PopupCanvas/Popups/SetDogToTablePopup/CloseButton"));
    Key("space");
    Game.Do({{"cmd", "advance"}, {"seconds", 1}});
    // Either home is accepted; the marker for no focus at all is not.
    EXPECT_TRUE(StartsWith(Focused(), Hud) || StartsWith(Focused(), "/Laboratory/")) << Focus();
}

TEST_F(FocusNavigation, KeysAndShouldersPanTheRoomAndTheFocusGoesWithIt) {
    struct Case {
        const char* Kind;
        const char* Name;
        const char* Table;
    };
    // Order matters: each case starts at the table the last one reached, so the tables run 1, 2,
    // 3, 2, 1, 1, 2, 1.
    const Case cases[] = {
        {"key", "d", "Table2"},
        {"key", "Right", "Table3"},
        {"key", "a", "Table2"},
        {"key", "Left", "Table1"},
        {"key", "Left", "Table1"},  // the room's end stays put
        {"button", "rightshoulder", "Table2"},
        {"button", "leftshoulder", "Table1"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.Kind) + " " + item.Name);
        if (std::string(item.Kind) == "key")
            Key(item.Name);
        else
            Button(item.Name);
        Game.Do({{"cmd", "advance"}, {"seconds", 1}});
        EXPECT_EQ(Focused(), std::string("/Laboratory/Tables/") + item.Table);
    }
    // The focused table opens with Enter, a gamepad's A too.
    Key("d");
    Game.Do({{"cmd", "advance"}, {"seconds", 1}});
    Button("a");
    EXPECT_TRUE(Game.WaitText("Astronomy 1", 2)) << "table 2's popup";
}

TEST_F(FocusNavigation, TheDPadMovesToTheNearestControlThatWayAndBIsBack) {
    ASSERT_TRUE(TabTo("/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/RocketButton"));
    Button("dpleft");
    EXPECT_EQ(Focused(), "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/MissionsButton");
    // The first press undoes the step left and lands on the rocket again; the second goes on to
    // the items.
    Button("dpright");
    Button("dpright");
    EXPECT_EQ(Focused(), "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/ItemsButton");
    Button("dpup");
    EXPECT_FALSE(StartsWith(Focused(), "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/")) << Focus();

    ASSERT_TRUE(TabTo("/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/DogsButton"));
    Button("a");
    Game.Do({{"cmd", "advance"}, {"seconds", 1}});
    ASSERT_TRUE(StartsWith(Focused(), "/PopupCanvas/Popups/DogsPopup")) << Focus();
    Button("b");
    Game.Do({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_FALSE(StartsWith(Focused(), Popups)) << "B closed the dogs screen as Escape does; " << Focus();
}

// A script's key answers once its press has landed: the next read shows the popup it opened.
TEST_F(FocusNavigation, AKeysAnswerComesAfterThePopupItOpenedIsUp) {
    struct Case {
        const char* Kind;
        const char* Name;
    };
    for (const Case& item : {Case{"key", "Return"}, Case{"key", "space"}, Case{"button", "a"}}) {
        SCOPED_TRACE(std::string(item.Kind) + " " + item.Name);
        ASSERT_TRUE(TabTo("/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/DogsButton"));
        Game.Do({{"cmd", item.Kind}, {"name", item.Name}});
        bool shown = false;
        // Read with no advance in between, which would hide an answer sent too early.
        for (const Json& entry : Game.Ui())
            shown = shown || StartsWith(entry.value("path", ""), "/PopupCanvas/Popups/DogsPopup");
        EXPECT_TRUE(shown) << "the dogs screen is up in the very next read";
        // Closed again before the next case, since an open popup would keep TabTo from reaching
        // the dogs button.
        Key("Escape");
        Game.Do({{"cmd", "advance"}, {"seconds", 1}});
        ASSERT_FALSE(StartsWith(Focused(), Popups)) << Focus();
    }
}

TEST_F(FocusNavigation, ATapHidesTheRingAndTheNextKeyShowsItWhereItWas) {
    ASSERT_TRUE(TabTo("/ManagementCanvas/SafeArea/MainRoom/TopPanel/SoundButton"));
    Game.Do({{"cmd", "tap"}, {"x", 540}, {"y", 1000}});
    EXPECT_FALSE(Focus()["shown"].get<bool>());
    Key("Return");
    const Json focus = Focus();
    EXPECT_TRUE(focus["shown"].get<bool>());
    EXPECT_EQ(focus["path"], "/ManagementCanvas/SafeArea/MainRoom/TopPanel/SoundButton")
        << "the key after the tap only shows the ring; it presses nothing";
}

TEST(FocusNavigationScript, UnknownKeysAndButtonsAreRefused) {
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder);
    // Two unknown names, then a known key whose shift is a string instead of a boolean.
    for (const Json& command :
         {Json{{"cmd", "button"}, {"name", "Z9"}}, Json{{"cmd", "key"}, {"name", "Nope"}},
          Json{{"cmd", "key"}, {"name", "Tab"}, {"shift", "yes"}}}) {
        const Json answer = game.Send(command);
        // A missing ok counts as true here, so only a plain refusal passes.
        EXPECT_FALSE(answer.value("ok", true)) << command << " " << answer;
        EXPECT_TRUE(answer["error"].is_string());
    }
}

}  // namespace
