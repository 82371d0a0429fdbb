#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "e2e/VirtualDisplay.h"
#include "e2e/XwdPicture.h"
#include "engine/render/PngFile.h"
#include "support/ChildProcess.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TavlinTest::ChildProcess;
using TavlinTest::XwdPicture;

std::string Shell(const std::string& command) {
    return TavlinTest::CommandOutput(command).value_or("");
}

// The tutorial step of the one save in the data folder ("(no save)" before there is one).
std::string Step(const fs::path& data) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data, error)) {
        if (!entry.is_regular_file() || entry.path().has_extension())
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
        if (save.is_object() && save.contains("TutorialStepActive"))
            return save["TutorialStepActive"].is_string() ? save["TutorialStepActive"].get<std::string>()
                                                          : "";
    }
    return "(no save)";
}

// Polls the window's state every tenth of a second.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
    return TavlinTest::WaitFor(condition, limit, 100ms);
}

// Where the focus ring's bright yellow (255, 209, 51) shows in a picture.
struct RingPixels {
    int Count = 0;
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

RingPixels FindRing(const XwdPicture& picture) {
    RingPixels ring;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] >= 248 && p[1] >= 202 && p[1] <= 216 && p[2] >= 40 && p[2] <= 62) {
                ++ring.Count;
                ring.Left = std::min(ring.Left, x);
                ring.Right = std::max(ring.Right, x);
                ring.Top = std::min(ring.Top, y);
                ring.Bottom = std::max(ring.Bottom, y);
            }
        }
    }
    return ring;
}

// Keyboard play in a real window on a virtual X display: Tab shows the ring and moves it, Enter presses
// what it is on. The pictures go to build/screenshots/keyboard-window/.
TEST(RealWindowKeyboard, TabMovesTheFocusRingAndEnterPressesTheFocusedControl) {
    for (const char* program : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd"}) {
        if (!fs::exists(program))
            GTEST_SKIP()
                << "no virtual X server here: install xvfb, xdotool and x11-apps (scripts/packages.txt)";
    }
    TavlinTest::TemporaryFolder folder;
    const TavlinTest::VirtualDisplay screen("/usr/bin/Xvfb", "800x1400x24", folder.Path() / "xvfb.txt");
    if (!screen.Ready())
        GTEST_SKIP() << "no X server could be started";
    const std::string x = screen.Env();
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const auto game = screen.StartGame(data, folder.Path() / "game.txt");
    const std::string window = screen.FindGameWindow("/usr/bin/xdotool");
    ASSERT_FALSE(window.empty()) << "the game's window did not appear";
    Shell(x + "xdotool windowfocus --sync " + window + " 2>/dev/null");
    const auto key = [&](const std::string& name) { Shell(x + "xdotool key " + name); };
    const fs::path shots = fs::path(TAVLIN_SCREENSHOT_DIR) / "keyboard-window";
    fs::create_directories(shots);
    const auto picture = [&](const std::string& name) {
        const fs::path dump = folder.Path() / (name + ".xwd");
        Shell(x + "xwd -silent -id " + window + " -out " + dump.string());
        std::optional<XwdPicture> shot = XwdPicture::Read(dump);
        if (shot) {
            EXPECT_TRUE(
                Engine::PngFile::WriteRgb(shots / (name + ".png"), shot->Width, shot->Height, shot->Pixels));
        }
        return shot;
    };

    ASSERT_TRUE(WaitFor([&] { return Step(data) == "TutorialStepIntro"; }, 20s)) << Step(data);
    std::this_thread::sleep_for(500ms);
    const std::optional<XwdPicture> before = picture("1-story");
    ASSERT_TRUE(before.has_value());
    EXPECT_LT(FindRing(*before).Count, 50) << "no ring before a key";

    // Tab: the ring goes round the story, which fills the window, so it runs along the window's edges.
    key("Tab");
    RingPixels story;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<XwdPicture> shot = picture("2-story-tab");
            story = shot ? FindRing(*shot) : RingPixels{};
            // (The story's popup may still be growing into place when the ring first shows.)
            return story.Count > 2000 && story.Left <= 10 && story.Right >= before->Width - 10;
        },
        10s))
        << "the ring did not show along the window's edges: " << story.Count << " ring pixels from x "
        << story.Left << " to " << story.Right;

    // Enter presses the story on, line by line, until the tutorial's first step: the arrow's table.
    ASSERT_TRUE(WaitFor(
        [&] {
            key("Return");
            std::this_thread::sleep_for(600ms);
            return Step(data) == "TutorialStepProduction1";
        },
        40s))
        << Step(data);
    RingPixels table;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<XwdPicture> shot = picture("3-table");
            table = shot ? FindRing(*shot) : RingPixels{};
            return table.Count > 500 && table.Left > 20;
        },
        10s))
        << "the ring is not on the table: " << table.Count << " pixels from x " << table.Left;

    // Tab moves it elsewhere; Shift+Tab brings it back; Enter opens the table.
    key("Tab");
    RingPixels moved;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<XwdPicture> shot = picture("4-tab");
            moved = shot ? FindRing(*shot) : RingPixels{};
            return moved.Count > 200 && (moved.Top != table.Top || moved.Left != table.Left);
        },
        10s))
        << "Tab did not move the ring";
    key("shift+Tab");
    RingPixels back;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::optional<XwdPicture> shot = picture("4-shift-tab");
            back = shot ? FindRing(*shot) : RingPixels{};
            return back.Top == table.Top && back.Left == table.Left;
        },
        10s))
        << "Shift+Tab did not bring the ring back to the table";
    key("Return");
    EXPECT_TRUE(WaitFor([&] { return Step(data) == "TutorialStepProduction2"; }, 10s))
        << "Enter on the table did not open it: " << Step(data);
    picture("5-table-open");
}

}  // namespace
