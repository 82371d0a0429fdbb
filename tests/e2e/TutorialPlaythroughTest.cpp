#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/TutorialPlayer.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

using TavlinTest::ScriptedGame;
using TavlinTest::TutorialPlayer;

// Moves enough for the whole tutorial with its waits; a player stuck without arrows runs out of them.
constexpr int MaxMoves = 400;

const std::filesystem::path ScreenshotFolder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "tutorial";

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// The page that shows the step screenshots in order with their step names.
void WriteIndex(const std::vector<std::pair<std::string, std::string>>& shots) {
    std::ofstream page(ScreenshotFolder / "index.html");
    page << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Tavlin tutorial</title>\n"
            "<style>body{font-family:sans-serif;background:#1b2638;color:#f6f8fc}"
            "figure{display:inline-block;margin:12px;text-align:center}"
            "img{width:270px;border:2px solid #9aa8bd;border-radius:8px}</style></head><body>\n"
            "<h1>The tutorial, step by step</h1>\n";
    int number = 1;
    for (const auto& [step, file] : shots) {
        page << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\"" << Escape(step)
             << "\"></a><figcaption>" << number++ << ". " << Escape(step) << "</figcaption></figure>\n";
    }
    page << "</body></html>\n";
}

// Names the step-less wait after the mission's speed-up by what the player does there.
std::string StepName(const std::string& step) {
    return step.empty() ? std::string("(collect the mission rewards)") : step;
}

TEST(TutorialPlaythrough, ANewPlayerWhoFollowsTheArrowsFinishesTheTutorial) {
    TavlinTest::TemporaryFolder folder;
    std::filesystem::create_directories(ScreenshotFolder);
    for (const auto& old : std::filesystem::directory_iterator(ScreenshotFolder))
        std::filesystem::remove(old.path());

    ScriptedGame game(folder.Path() / "data");
    game.Frames(5);
    TutorialPlayer player(game);
    ASSERT_EQ(player.CurrentStep(), "TutorialStepIntro") << "a new player starts with the story";

    std::vector<std::pair<std::string, std::string>> shots;
    std::string lastShot = "(none)";
    const bool finished =
        player.PlayUntil([&] { return player.Finished(); }, MaxMoves,
                         [&](const std::string& step) {
                             if (step == lastShot)
                                 return;
                             // A frame for the arrows that the last move brought, then the step as the player
                             // sees it.
                             game.Frames(2);
                             char name[96];
                             std::snprintf(name, sizeof name, "%02zu-%s.png", shots.size() + 1,
                                           step.empty() ? "collect" : step.c_str());
                             EXPECT_TRUE(game.Screenshot(ScreenshotFolder / name)) << name;
                             shots.emplace_back(StepName(step), name);
                             lastShot = step;
                         });
    WriteIndex(shots);
    ASSERT_TRUE(finished) << "the player got stuck; moves:\n" << player.Transcript();

    game.Frames(3);
    const nlohmann::json save = game.Save();
    EXPECT_TRUE(save.value("TutorialFinished", false));
    const nlohmann::json ui = game.Ui();
    EXPECT_FALSE(player.StoryShown(ui)) << "the dog popup is hidden";
    EXPECT_TRUE(TutorialPlayer::VisibleArrows(ui, game.World()).empty()) << "every arrow is hidden";

    // Every step that waits for a tap had an arrow that was followed.
    std::set<std::string> tapped;
    for (const auto& move : player.Moves) {
        if (move.Kind == "tap")
            tapped.insert(move.Step);
    }
    for (const char* step :
         {"TutorialStepProduction1", "TutorialStepProduction2", "TutorialStepProduction3",
          "TutorialStepProduction4", "TutorialStepProduction5", "TutorialStepProduction6",
          "TutorialStepMissonHUDIcon", "TutorialStepMissonPopup1", "TutorialStepMissonPopup2",
          "TutorialStepMissonPopup3", "TutorialStepMissonPopup4", "TutorialStepMissonPopup5",
          "TutorialStepMissonRocket1", "TutorialStepMissonRocket2"}) {
        EXPECT_TRUE(tapped.count(step) > 0) << step << " was passed without an arrow; moves:\n"
                                            << player.Transcript();
    }
}

// The same new player in landscape windows: every arrow still points at something that takes the tap
// (nothing of the landscape layouts covers or misplaces a tutorial target).
TEST(TutorialPlaythrough, ANewPlayerFinishesTheTutorialInLandscapeWindows) {
    for (const char* size : {"1280x720", "2560x1080", "800x600"}) {
        SCOPED_TRACE(size);
        TavlinTest::TemporaryFolder folder;
        ScriptedGame game(folder.Path() / "data", ScriptedGame::StartTime, 1, {"--size", size});
        game.Frames(5);
        TutorialPlayer player(game);
        ASSERT_TRUE(player.PlayUntil([&] { return player.Finished(); }, MaxMoves, [](const std::string&) {}))
            << "the player got stuck; moves:\n"
            << player.Transcript();
        EXPECT_TRUE(game.Save().value("TutorialFinished", false));
        EXPECT_GT(player.Moves.size(), 20u) << player.Transcript();
    }
}

// Kills the game right after a step has been reached and starts it again on the same save.
TEST(TutorialPlaythrough, ARestartInTheMiddleResumesAtTheSameStepWithItsSceneFromTheStart) {
    const struct {
        const char* Step;
        // The line a story step shows first again; empty for steps without a scene.
        const char* FirstLine;
    } stops[] = {
        {"TutorialStepProduction3", ""},
        {"TutorialStepProductionFinishedText", "Master would never leave me here alone and go to space."},
        {"TutorialStepMissonPopup2", ""},
    };
    TavlinTest::TemporaryFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    double now = ScriptedGame::StartTime;
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.Step);
        std::string before;
        {
            ScriptedGame game(data, now);
            game.Frames(5);
            TutorialPlayer player(game);
            ASSERT_TRUE(player.PlayUntil([&] { return player.CurrentStep() == stop.Step; }, MaxMoves))
                << player.Transcript();
            if (*stop.FirstLine != '\0') {
                // Into the scene, past its first line.
                game.Advance(TutorialPlayer::ReadingSeconds);
                game.TapPath(TutorialPlayer::StoryTapTarget);
            }
            game.Frames(3);  // the tick writes the save
            before = player.CurrentStep();
            // The player comes back an hour later (well after the last run's clock).
            now += 3600;
            game.Kill();
        }
        ScriptedGame game(data, now);
        game.Frames(5);
        TutorialPlayer player(game);
        EXPECT_EQ(before, stop.Step);
        EXPECT_EQ(player.CurrentStep(), stop.Step) << "the game resumes at the step it was killed in";
        if (*stop.FirstLine != '\0') {
            EXPECT_TRUE(game.WaitText(stop.FirstLine, 0.2)) << "the scene plays again from its first line";
        } else {
            EXPECT_FALSE(player.StoryShown(game.Ui()));
            // The player finds the way back to where the step is done.
            const std::string step = stop.Step;
            EXPECT_TRUE(player.PlayUntil([&] { return player.CurrentStep() != step; }, 60))
                << player.Transcript();
        }
    }
}

}  // namespace
