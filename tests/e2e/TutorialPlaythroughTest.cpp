#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/TutorialPlayer.h"
#include "engine/render/PngFile.h"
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

struct Box {
    float X = 0, Y = 0, W = 0, H = 0;
};

Box BoxOf(const nlohmann::json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

bool Overlap(const Box& a, const Box& b) {
    constexpr float Sliver = 1.0f;
    return a.X + Sliver < b.X + b.W && b.X + Sliver < a.X + a.W && a.Y + Sliver < b.Y + b.H &&
           b.Y + Sliver < a.Y + a.H;
}

std::string Describe(const Box& box) {
    return "(" + std::to_string(static_cast<int>(box.X)) + ", " + std::to_string(static_cast<int>(box.Y)) +
           ", " + std::to_string(static_cast<int>(box.W)) + " x " + std::to_string(static_cast<int>(box.H)) +
           ")";
}

// The screen a UI object belongs to: its popup of the stack, or the HUD.
std::string ScreenOf(const std::string& path) {
    constexpr std::string_view popups = "/PopupCanvas/Popups/";
    if (path.rfind(popups, 0) == 0)
        return path.substr(0, path.find('/', popups.size()));
    return path.substr(0, path.find('/', 1));
}

// A screenshot's pixels, read back from its file.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (auto read = Engine::PngFile::ReadRgb(file))
            _picture = std::move(*read);
    }

    bool Loaded() const { return !_picture.Pixels.empty(); }
    // The arrows' yellow (#ffc93c), undimmed.
    bool IsArrowYellow(int x, int y) const {
        if (x < 0 || y < 0 || x >= _picture.Width || y >= _picture.Height)
            return false;
        const unsigned char* pixel =
            _picture.Pixels.data() + (static_cast<std::size_t>(y) * _picture.Width + x) * 3;
        return pixel[0] > 230 && pixel[1] > 180 && pixel[1] < 220 && pixel[2] < 100;
    }

private:
    Engine::RgbPicture _picture;
};

// What is wrong with the arrows on screen: an arrow cut by a mask or the screen's edge, one drawn under
// something else (its middle, inside the arrow's head at every size of the pulse, is not its yellow on
// the picture), or one that, at the top of its pulse, covers the words or numbers of its control's
// screen.
std::vector<std::string> ArrowFaults(const nlohmann::json& ui, const Picture& picture) {
    std::vector<std::string> faults;
    for (const nlohmann::json& arrow : ui) {
        if (!arrow.contains("side"))
            continue;
        const std::string target = arrow.value("target", "");
        const Box box = BoxOf(arrow["rect"]);
        const float size = arrow.value("size", 0.0f);
        const std::string name = arrow.value("arrow", "") + " arrow at " + target;
        if (std::abs(box.W - size) > 1.0f || std::abs(box.H - size) > 1.0f) {
            faults.push_back(name + " is cut to " + Describe(box));
            continue;
        }
        const std::string side = arrow.value("side", "");
        // Points on the arrow's axis from its tip's edge: inside its head or shaft at every size of the
        // pulse.
        for (const float from : {0.45f, 0.6f, 0.75f}) {
            float x = box.X + box.W / 2;
            float y = box.Y + box.H * (1 - from);
            if (side == "below") {
                y = box.Y + box.H * from;
            } else if (side == "left") {
                x = box.X + box.W * (1 - from);
                y = box.Y + box.H / 2;
            } else if (side == "right") {
                x = box.X + box.W * from;
                y = box.Y + box.H / 2;
            }
            if (!picture.IsArrowYellow(static_cast<int>(x), static_cast<int>(y))) {
                faults.push_back(name + " " + Describe(box) + " is drawn under something else");
                break;
            }
        }
        // The pulse grows the arrow away from its tip.
        const float reach = size * arrow.value("pulse", 1.0f);
        Box grown{box.X + (box.W - reach) / 2, box.Y + box.H - reach, reach, reach};
        if (side == "below")
            grown.Y = box.Y;
        else if (side == "left")
            grown = {box.X + box.W - reach, box.Y + (box.H - reach) / 2, reach, reach};
        else if (side == "right")
            grown = {box.X, box.Y + (box.H - reach) / 2, reach, reach};
        if (grown.X < 0 || grown.Y < 0 || grown.X + grown.W > 1080 || grown.Y + grown.H > 1920)
            faults.push_back(name + " reaches off the screen at " + Describe(grown));
        const std::string screen = ScreenOf(target);
        for (const nlohmann::json& text : ui) {
            const std::string path = text.value("path", "");
            if (!text.contains("ink") || ScreenOf(path) != screen)
                continue;
            const Box ink = BoxOf(text["ink"]);
            if (Overlap(grown, ink))
                faults.push_back(name + " " + Describe(grown) + " covers \"" + text.value("text", "") +
                                 "\" at " + path + " " + Describe(ink));
        }
    }
    return faults;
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
    std::string arrowFaults;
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
                             // Each arrow beside its control, whole, clear of the texts around it.
                             const Picture picture(ScreenshotFolder / name);
                             EXPECT_TRUE(picture.Loaded()) << name;
                             for (const std::string& fault : ArrowFaults(game.Ui(), picture))
                                 arrowFaults += std::string(name) + ": " + fault + "\n";
                             shots.emplace_back(StepName(step), name);
                             lastShot = step;
                         });
    WriteIndex(shots);
    ASSERT_TRUE(finished) << "the player got stuck; moves:\n" << player.Transcript();
    EXPECT_EQ(arrowFaults, "") << "the arrows of the step screenshots";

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
    for (const std::string& step : TutorialPlayer::ArrowSteps()) {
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
