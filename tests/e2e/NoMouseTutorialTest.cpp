/*
 * Plays the tutorial from a fresh save to its end twice, once by keyboard and once by gamepad. One
 * shared routine lets the player run, then judges its record: the focus moves it needed and the
 * steps in which it pressed an arrow's control.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/NoMousePlayer.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using TavlinTest::NoMousePlayer;
using TavlinTest::ScriptedGame;

constexpr int MaxMoves = 400;

// The whole tutorial with one device alone; every step that waits for a tap is passed by pressing the
// arrow's control, and no tap is ever sent.
void PlayTheTutorialWith(NoMousePlayer::Device device) {
    TavlinTest::TemporaryFolder folder;
    ScriptedGame game(folder.Path() / "data");
    game.Frames(5);
    NoMousePlayer player(game, device);
    ASSERT_EQ(player.CurrentStep(), "TutorialStepIntro");
    // ASSERT leaves only this function, which is enough because each test does nothing after
    // calling it.
    ASSERT_TRUE(player.PlayUntilFinished(MaxMoves)) << "the player got stuck; moves:\n"
                                                    << player.Transcript();

    for (const std::string& moved : player.FocusMovedTo)
        ADD_FAILURE() << "the focus did not start on the arrow's control: " << moved;
    std::set<std::string> pressed;
    // Story lines are recorded as "story" and idle turns as "wait", so neither can make an arrow
    // step count as pressed.
    for (const auto& move : player.Moves) {
        if (move.Kind == "press")
            pressed.insert(move.Step);
    }
    for (const std::string& step : TavlinTest::TutorialPlayer::ArrowSteps()) {
        EXPECT_TRUE(pressed.count(step) > 0)
            << step << " was passed without pressing its arrow's control; moves:\n"
            << player.Transcript();
    }
}

TEST(NoMouseTutorial, TheKeyboardAloneFinishesTheTutorial) {
    PlayTheTutorialWith(NoMousePlayer::Device::Keyboard);
}

TEST(NoMouseTutorial, AGamepadAloneFinishesTheTutorial) {
    PlayTheTutorialWith(NoMousePlayer::Device::Gamepad);
}

}  // namespace
