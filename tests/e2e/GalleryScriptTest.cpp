/*
 * Runs the game as a child process on its gallery scene and walks through the kit pages in one
 * session. Each command goes out as one line of JSON and one line comes back through Ask; Ok, Tap,
 * WaitText and Screenshot build on it and expect success. The pages are visited in turn, and the
 * last step returns to the first page.
 */
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Tavlin {
namespace {

using Json = nlohmann::json;

// The gallery's kit pages played through the game binary's script mode, as another program would,
// with a screenshot of each page in build/screenshots/gallery-script-<page>.png.
class GalleryScript : public testing::Test {
protected:
    GalleryScript() {
        // Writing to a child that has exited would otherwise end the test process by signal; with
        // it ignored, the failure can reach Ask's report.
        std::signal(SIGPIPE, SIG_IGN);
        // A fixed clock and seed and a fresh data folder give each run the same start.
        game = std::make_unique<TavlinTest::ChildProcess>(
            TAVLIN_GAME_BINARY,
            std::vector<std::string>{"--headless", "--script", "-", "--scene", "Gallery", "--data-dir",
                                     (folder.Path() / "data").string(), "--now", "1766480000", "--seed", "1"},
            (folder.Path() / "stderr.txt").string());
        std::filesystem::create_directories(ScreenshotFolder());
    }

    static std::filesystem::path ScreenshotFolder() {
        // The binary lives in build/app/; the screenshots beside the other suites' in build/screenshots/.
        return std::filesystem::path(TAVLIN_GAME_BINARY).parent_path().parent_path() / "screenshots";
    }
    Json Ask(const Json& command) {
        game->Send(command.dump());
        const std::optional<std::string> line = game->ReadLine();
        // No line means the game gave no answer, so its error log goes into the failure and a null
        // value is returned.
        if (!line) {
            std::ifstream in(folder.Path() / "stderr.txt");
            std::stringstream errors;
            errors << in.rdbuf();
            ADD_FAILURE() << "no answer to " << command.dump() << "; the game's errors:\n" << errors.str();
            return Json();
        }
        // With exceptions off, a line that is not JSON gives a discarded value instead of
        // throwing.
        return Json::parse(*line, nullptr, false);
    }
    void Ok(const Json& command) {
        const Json answer = Ask(command);
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
    }
    void Tap(const std::string& text) { Ok({{"cmd", "tap"}, {"text", text}}); }
    void WaitText(const std::string& text, double seconds = 3) {
        Ok({{"cmd", "wait_text"}, {"text", text}, {"seconds", seconds}});
    }
    void Screenshot(const std::string& page) {
        const std::filesystem::path file = ScreenshotFolder() / ("gallery-script-" + page + ".png");
        Ok({{"cmd", "screenshot"}, {"path", file.string()}});
        EXPECT_TRUE(std::filesystem::exists(file));
    }

    // Declared before game, so game is destroyed first, while the folder that holds its data and
    // error log still exists.
    TavlinTest::TemporaryFolder folder;
    std::unique_ptr<TavlinTest::ChildProcess> game;
};

TEST_F(GalleryScript, EveryKitPageAnswersTapsByText) {
    WaitText("Widget gallery");
    Screenshot("Widgets");

    Tap("Gestures");
    WaitText("Touch the pad");
    Ok({{"cmd", "tap"}, {"x", 540}, {"y", 1000}});
    WaitText("Tap");
    Ok({{"cmd", "advance"}, {"seconds", 1.5}});
    Ok({{"cmd", "drag"}, {"from", {300, 1000}}, {"to", {800, 1000}}, {"seconds", 0.2}});
    Ok({{"cmd", "frames"}, {"n", 2}});
    Screenshot("Gestures");

    Tap("List");
    Ok({{"cmd", "frames"}, {"n", 4}});
    WaitText("Row 1");
    Tap("Add row");
    WaitText("Row 1001");
    Tap("Move row");
    Tap("Remove row");
    Ok({{"cmd", "advance"}, {"seconds", 1}});
    // Row 2 went, Row 1001 moved down below Row 3.
    const Json ui = Ask({{"cmd", "ui"}});
    // Waiting for a text can only show that it is there; its absence needs a look through the
    // whole dump.
    bool sawRow2 = false;
    for (const Json& entry : ui["ui"])
        sawRow2 = sawRow2 || entry.value("text", "") == "Row 2";
    EXPECT_FALSE(sawRow2);
    Screenshot("List");

    Tap("Roulette");
    WaitText("Settled on 0");
    Tap("Spin to 7");
    WaitText("Spinning", 1);
    // The page read 0 before the spin, so this text cannot be left over from earlier. The longer
    // limit leaves room for the whole spin.
    WaitText("Settled on 7", 15);
    Screenshot("Roulette");

    Tap("Pager");
    WaitText("Card 1 of 4: Tables");
    Tap("Next card");
    WaitText("Card 2 of 4: Missions");
    Screenshot("Pager");

    Tap("States");
    WaitText("State: Idle");
    Tap("Set working");
    WaitText("Rex is producing coins");
    // The claim button is locked until the coins are ready.
    EXPECT_EQ(Ask({{"cmd", "tap"}, {"text", "Claim"}}).value("ok", true), false);
    Tap("Set ready");
    WaitText("1.2K coins to claim");
    Tap("Claim");
    Ok({{"cmd", "advance"}, {"seconds", 1}});
    Screenshot("States");

    Tap("Widgets");
    Tap("Tap me");
    WaitText("Taps: 1");
}

}  // namespace
}  // namespace Tavlin
