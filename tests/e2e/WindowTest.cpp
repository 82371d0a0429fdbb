#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PngFile.h"
#include "support/ChildProcess.h"
#include "support/Patience.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TavlinTest::ChildProcess;
using TavlinTest::Patience;

// The game's window (720 x 1280) on a virtual screen that holds it whole.
constexpr const char* ScreenSize = "800x1400x24";

std::optional<fs::path> Program(const char* name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const fs::path path = fs::path(folder) / name;
        if (fs::exists(path))
            return path;
    }
    return std::nullopt;
}

// Runs a command line and returns its standard output.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            out += buffer.data();
        ::pclose(pipe);
    }
    return out;
}

// The one save file of the data folder (named by the player id), read; null while there is none.
nlohmann::json ReadSave(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != "")
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
        if (save.is_object() && save.contains("TutorialStepActive"))
            return save;
    }
    return nullptr;
}

std::string Step(const fs::path& data) {
    const nlohmann::json save = ReadSave(data);
    if (save.is_null())
        return "(no save)";
    return save["TutorialStepActive"].is_string() ? save["TutorialStepActive"].get<std::string>() : "";
}

struct ArrowSpot {
    int X = 0;
    int Y = 0;
    std::string Target;
};

// The arrow of a step in the game's position file (TAVLIN_ARROW_POSITIONS).
std::optional<ArrowSpot> ArrowOf(const fs::path& file, const std::string& step) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ArrowSpot spot;
        std::string arrowStep;
        if (fields >> spot.X >> spot.Y >> arrowStep >> spot.Target && arrowStep == step)
            return spot;
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::uint32_t BigEndian(const std::vector<unsigned char>& data, std::size_t offset) {
    return (std::uint32_t{data[offset]} << 24) | (std::uint32_t{data[offset + 1]} << 16) |
           (std::uint32_t{data[offset + 2]} << 8) | std::uint32_t{data[offset + 3]};
}

int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A picture read from an X window dump: tightly packed RGB rows, top first.
struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// An X window dump (xwd, 24/32-bit true colour) as RGB pixels; nothing when it is not one.
std::optional<RgbPicture> ReadXwd(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (data.size() < 100)
        return std::nullopt;
    const std::uint32_t headerSize = BigEndian(data, 0);
    const int width = static_cast<int>(BigEndian(data, 16));
    const int height = static_cast<int>(BigEndian(data, 20));
    const std::uint32_t byteOrder = BigEndian(data, 28);
    const std::uint32_t bitsPerPixel = BigEndian(data, 44);
    const std::uint32_t bytesPerLine = BigEndian(data, 48);
    const std::uint32_t masks[3] = {BigEndian(data, 56), BigEndian(data, 60), BigEndian(data, 64)};
    const std::uint32_t colours = BigEndian(data, 76);
    const std::size_t pixels = headerSize + std::size_t{colours} * 12;
    if (bitsPerPixel != 32 || width <= 0 || height <= 0 ||
        pixels + std::size_t{bytesPerLine} * height > data.size())
        return std::nullopt;
    RgbPicture picture{width, height, std::vector<unsigned char>(std::size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        unsigned char* row = picture.Pixels.data() + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = pixels + std::size_t{bytesPerLine} * y + std::size_t(x) * 4;
            const std::uint32_t value =
                byteOrder == 0 ? (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                                  std::uint32_t{data[at + 2]} << 16 | std::uint32_t{data[at + 3]} << 24)
                               : BigEndian(data, at);
            for (int channel = 0; channel < 3; ++channel)
                row[x * 3 + channel] =
                    static_cast<unsigned char>((value & masks[channel]) >> Shift(masks[channel]));
        }
    }
    return picture;
}

TEST(RealWindow, IntroAndFirstProductionStepsWithRealMouseClicks) {
    const auto xvfb = Program("Xvfb");
    const auto xdotool = Program("xdotool");
    const auto xwd = Program("xwd");
    if (!xvfb || !xdotool || !xwd)
        GTEST_SKIP() << "no virtual X server here: install xvfb, xdotool and x11-apps (scripts/packages.txt)";

    TavlinTest::TemporaryFolder folder;
    // The server picks a free display and writes its number to our pipe when it is ready.
    ChildProcess server(xvfb->string(), {"-displayfd", "1", "-screen", "0", ScreenSize, "-nolisten", "tcp"},
                        (folder.Path() / "xvfb.txt").string());
    const std::optional<std::string> number = server.ReadLine(Patience(30s));
    if (!number || number->empty())
        GTEST_SKIP() << "no X server could be started (Xvfb gave no display; see its log)";
    const std::string display = ":" + *number;
    const std::string x = "DISPLAY=" + display + " ";

    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const fs::path arrows = folder.Path() / "arrows.txt";
    ChildProcess game(
        "/usr/bin/env",
        {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
         "TAVLIN_ARROW_POSITIONS=" + arrows.string(), TAVLIN_GAME_BINARY, "--data-dir", data.string()},
        (folder.Path() / "game.txt").string());

    // Bounded: a game that never opens its window fails here instead of at the suite's time-out.
    const std::string windowLimit =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(Patience(120s)).count());
    std::string window = Shell("timeout " + windowLimit + " env " + x + xdotool->string() +
                               " search --sync --onlyvisible --name '^Tavlin$' 2>/dev/null");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "the game's window did not appear";
    const auto click = [&](int px, int py) {
        Shell(x + xdotool->string() + " mousemove --window " + window + " " + std::to_string(px) + " " +
              std::to_string(py) + " click 1");
    };

    // The limits below only bound waits for the game's state: generous, for a busy machine.
    ASSERT_TRUE(WaitFor([&] { return Step(data) == "TutorialStepIntro"; }, Patience(120s))) << Step(data);
    // The story: a click per line, each after the half-second guard, until the intro is over.
    ASSERT_TRUE(WaitFor(
        [&] {
            click(360, 640);
            std::this_thread::sleep_for(700ms);
            return Step(data) != "TutorialStepIntro";
        },
        Patience(180s)))
        << Step(data);

    // Then the production steps, each by a click where its arrow points.
    std::vector<std::string> played;
    for (const char* step :
         {"TutorialStepProduction1", "TutorialStepProduction2", "TutorialStepProduction3"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(WaitFor([&] { return Step(data) == step; }, Patience(60s))) << "at " << Step(data);
        // Flights and popup animations move the arrows: click once the file has held still for a second.
        // A loaded machine can still stall a frame mid-animation, so, as a player would, click again
        // when the first click landed before the control had settled.
        bool counted = false;
        std::string lastTry;
        for (int attempt = 0; attempt < 3 && !counted; ++attempt) {
            if (Step(data) != step) {  // the previous click counted after all
                counted = true;
                break;
            }
            std::optional<ArrowSpot> spot;
            std::string seen;
            ASSERT_TRUE(WaitFor(
                [&] {
                    const std::string now = ReadAll(arrows);
                    const bool still = now == seen;
                    seen = now;
                    if (!still)
                        std::this_thread::sleep_for(1s);
                    return still && (spot = ArrowOf(arrows, step)).has_value();
                },
                Patience(60s)))
                << "no arrow of the step on screen; arrows:\n"
                << ReadAll(arrows);
            click(spot->X, spot->Y);
            counted = WaitFor([&] { return Step(data) != step; }, Patience(20s));
            lastTry = "the click at " + std::to_string(spot->X) + "," + std::to_string(spot->Y) + " on " +
                      spot->Target;
        }
        ASSERT_TRUE(counted) << lastTry << " did not count; arrows:\n" << ReadAll(arrows);
        played.push_back(step);
    }
    EXPECT_EQ(Step(data), "TutorialStepProduction4");

    // A drawn game, not an empty window: many colours (the dump is taken again until the window has
    // drawn them).
    const fs::path dump = folder.Path() / "window.xwd";
    std::optional<RgbPicture> shot;
    std::set<std::uint32_t> colours;
    WaitFor(
        [&] {
            Shell(x + xwd->string() + " -silent -id " + window + " -out " + dump.string());
            shot = ReadXwd(dump);
            colours.clear();
            for (int py = 0; shot && py < shot->Height; py += 7) {
                const unsigned char* row = shot->Pixels.data() + std::size_t(py) * shot->Width * 3;
                for (int px = 0; px < shot->Width; px += 7)
                    colours.insert(std::uint32_t{row[px * 3]} << 16 | std::uint32_t{row[px * 3 + 1]} << 8 |
                                   row[px * 3 + 2]);
            }
            return colours.size() > 40u;
        },
        Patience(30s));
    ASSERT_TRUE(shot.has_value()) << "xwd wrote no readable dump of the window";
    EXPECT_EQ(shot->Width, 720);
    EXPECT_EQ(shot->Height, 1280);
    EXPECT_GT(colours.size(), 40u);
    const fs::path png = fs::path(TAVLIN_SCREENSHOT_DIR) / "tutorial-window" / "window.png";
    const Engine::Result<void> written =
        Engine::PngFile::WriteRgb(png, shot->Width, shot->Height, shot->Pixels);
    EXPECT_TRUE(written) << written.Error();
}

// The mean brightness (0 to 1) of a square of the picture around a point.
double Brightness(const RgbPicture& picture, int cx, int cy, int half = 12) {
    double sum = 0;
    int count = 0;
    for (int y = std::max(0, cy - half); y < std::min(picture.Height, cy + half); ++y) {
        for (int x = std::max(0, cx - half); x < std::min(picture.Width, cx + half); ++x) {
            const unsigned char* pixel = picture.Pixels.data() + (std::size_t(y) * picture.Width + x) * 3;
            sum += (pixel[0] + pixel[1] + pixel[2]) / (3.0 * 255.0);
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// A quick click (xdotool presses and releases within one frame) on a producing table opens its popup
// after the laboratory was dragged, as a slower press always did.
TEST(RealWindow, AQuickClickOnAProducingTableCountsAfterADrag) {
    const auto xvfb = Program("Xvfb");
    const auto xdotool = Program("xdotool");
    const auto xwd = Program("xwd");
    if (!xvfb || !xdotool || !xwd)
        GTEST_SKIP() << "no virtual X server here: install xvfb, xdotool and x11-apps (scripts/packages.txt)";

    TavlinTest::TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    {
        // A player past the tutorial whose first dog works at table 1 (60 s of the real clock to go).
        TavlinTest::ScriptedGame setup(data, static_cast<double>(std::time(nullptr)));
        setup.Do({{"cmd", "advance"}, {"seconds", 1.5}});
        setup.Model({{"cmd", "DevCommandSkipTutorial"}});
        setup.Model({{"cmd", "CommandSetEntityForTable"}, {"tableId", 1}, {"entityInstanceId", 1}});
        setup.Model({{"cmd", "CommandStartTableProduction"}, {"tableId", 1}});
        setup.Do({{"cmd", "advance"}, {"seconds", 0.5}});
        ASSERT_GT(setup.Save()["TableInstances"].size(), 0u);
    }

    ChildProcess server(xvfb->string(), {"-displayfd", "1", "-screen", "0", ScreenSize, "-nolisten", "tcp"},
                        (folder.Path() / "xvfb.txt").string());
    const std::optional<std::string> number = server.ReadLine(10s);
    if (!number || number->empty())
        GTEST_SKIP() << "no X server could be started (Xvfb gave no display; see its log)";
    const std::string display = ":" + *number;
    const std::string x = "DISPLAY=" + display + " ";
    ChildProcess game("/usr/bin/env",
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                       TAVLIN_GAME_BINARY, "--data-dir", data.string()},
                      (folder.Path() / "game.txt").string());
    std::string window =
        Shell(x + xdotool->string() + " search --sync --onlyvisible --name '^Tavlin$' 2>/dev/null");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "the game's window did not appear";
    const std::string tool = x + xdotool->string() + " ";
    const auto at = [&](int px, int py) {
        return "mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py);
    };
    const auto drag = [&](int fromX, int toX, int y) {
        std::string line = tool + at(fromX, y) + " mousedown 1";
        for (int i = 1; i <= 8; ++i)
            line += " sleep 0.03 " + at(fromX + (toX - fromX) * i / 8, y);
        Shell(line + " mouseup 1");
    };
    // The popup's card covers the window's upper middle, where the laboratory's wall is dark.
    const auto popupShown = [&] {
        const fs::path dump = folder.Path() / "window.xwd";
        Shell(x + xwd->string() + " -silent -id " + window + " -out " + dump.string());
        const std::optional<RgbPicture> shot = ReadXwd(dump);
        return shot.has_value() && Brightness(*shot, 600, 300) > 0.85 && Brightness(*shot, 120, 300) > 0.85;
    };
    // The start-up picture and the camera's flight into the room.
    std::this_thread::sleep_for(4s);
    ASSERT_FALSE(popupShown());
    drag(600, 200, 800);
    std::this_thread::sleep_for(300ms);
    drag(200, 600, 800);
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(popupShown()) << "a drag is no click";
    Shell(tool + at(360, 850) + " click 1");
    EXPECT_TRUE(WaitFor(popupShown, 5s)) << "the quick click on the table did not count";
}

}  // namespace
