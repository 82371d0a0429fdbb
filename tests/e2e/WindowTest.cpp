#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/VirtualDisplay.h"
#include "e2e/XwdPicture.h"
#include "engine/render/PngFile.h"
#include "support/ChildProcess.h"
#include "support/CommandOutput.h"
#include "support/Patience.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TavlinTest::ChildProcess;
using TavlinTest::Patience;
using TavlinTest::VirtualDisplay;
using TavlinTest::WaitFor;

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
    return TavlinTest::CommandOutput(command).value_or("");
}

// The one save file of the data folder (named by the player id), read; null while there is none.
nlohmann::json ReadSave(const fs::path& data) {
    // The iterator throws when the folder does not exist, so the folder must be made before the
    // first call.
    for (const auto& entry : fs::directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != "")
            continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file caught half written parses to a discarded value. That
        // is not an object, so it counts as no save and a polling caller simply tries again.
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
    // A non-null save from ReadSave holds this key, which matters because indexing a const json by
    // a missing key is undefined behaviour.
    return save["TutorialStepActive"].is_string() ? save["TutorialStepActive"].get<std::string>() : "";
}

// X and Y go to the click unchanged, so they count pixels from the window's top left corner.
// Target is used just in failure messages.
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
        // A line "360 900 TutorialStepProduction1 /Canvas/Make" gives X 360, Y 900 and that
        // target. Lines with fewer fields are skipped, the first match wins, and a target is cut
        // at its first space.
        if (fields >> spot.X >> spot.Y >> arrowStep >> spot.Target && arrowStep == step)
            return spot;
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture read from an X window dump: tightly packed RGB rows, top first.
using RgbPicture = TavlinTest::XwdPicture;

std::optional<RgbPicture> ReadXwd(const fs::path& file) {
    return RgbPicture::Read(file);
}

TEST(RealWindow, IntroAndFirstProductionStepsWithRealMouseClicks) {
    const auto xvfb = Program("Xvfb");
    const auto xdotool = Program("xdotool");
    const auto xwd = Program("xwd");
    if (!xvfb || !xdotool || !xwd)
        GTEST_SKIP() << "no virtual X server here: install xvfb, xdotool and x11-apps (scripts/packages.txt)";

    TavlinTest::TemporaryFolder folder;
    const VirtualDisplay screen(xvfb->string(), ScreenSize, folder.Path() / "xvfb.txt");
    if (!screen.Ready())
        GTEST_SKIP() << "no X server could be started (Xvfb gave no display; see its log)";
    const std::string x = screen.Env();

    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const fs::path arrows = folder.Path() / "arrows.txt";
    const auto game =
        screen.StartGame(data, folder.Path() / "game.txt", {"TAVLIN_ARROW_POSITIONS=" + arrows.string()});
    const std::string window = screen.FindGameWindow(xdotool->string());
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

    const VirtualDisplay screen(xvfb->string(), ScreenSize, folder.Path() / "xvfb.txt");
    if (!screen.Ready())
        GTEST_SKIP() << "no X server could be started (Xvfb gave no display; see its log)";
    const std::string x = screen.Env();
    const auto game = screen.StartGame(data, folder.Path() / "game.txt");
    const std::string window = screen.FindGameWindow(xdotool->string());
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
    // The laboratory is loaded, then the camera flies into the room for two seconds of the real clock
    // (HUDBehaviour::CameraFlightSeconds); the drags come once it rests.
    ASSERT_TRUE(WaitFor(
        [&] { return ReadAll(folder.Path() / "game.txt").find("StateGameSceneLoaded") != std::string::npos; },
        Patience(120s)))
        << ReadAll(folder.Path() / "game.txt");
    std::this_thread::sleep_for(3s);
    ASSERT_FALSE(popupShown());
    drag(600, 200, 800);
    std::this_thread::sleep_for(300ms);
    drag(200, 600, 800);
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(popupShown()) << "a drag is no click";
    Shell(tool + at(360, 850) + " click 1");
    EXPECT_TRUE(WaitFor(popupShown, Patience(10s))) << "the quick click on the table did not count";
}

// A window's place and size as the X server has it (not as the game believes it to be).
struct XGeometry {
    int X = -1;
    int Y = -1;
    int Width = 0;
    int Height = 0;
    bool operator==(const XGeometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const XGeometry& g) {
    return out << g.Width << "x" << g.Height << "+" << g.X << "+" << g.Y;
}

XGeometry GeometryOf(const std::string& x, const std::string& window) {
    const std::string info = Shell(x + "xwininfo -id " + window + " 2>/dev/null");
    XGeometry geometry;
    const auto field = [&](const std::string& name, int& value) {
        const std::size_t at = info.find(name);
        if (at != std::string::npos)
            value = std::atoi(info.c_str() + at + name.size());
    };
    field("Absolute upper-left X:", geometry.X);
    field("Absolute upper-left Y:", geometry.Y);
    field("Width:", geometry.Width);
    field("Height:", geometry.Height);
    return geometry;
}

// A game in a real window on its own virtual screen, restarted on the same data folder at will.
class WindowShapes : public testing::Test {
protected:
    static constexpr int ScreenWidth = 1600;
    static constexpr int ScreenHeight = 1400;

    void SetUp() override {
        if (!Program("Xvfb") || !Program("xdotool") || !Program("xwd") || !Program("xwininfo"))
            GTEST_SKIP() << "no virtual X server here: install xvfb, xdotool and x11-apps";
        const std::string screen = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
        _screen =
            std::make_unique<VirtualDisplay>(Program("Xvfb")->string(), screen, _folder.Path() / "xvfb.txt");
        if (!_screen->Ready())
            GTEST_SKIP() << "no X server could be started";
        _x = _screen->Env();
        fs::create_directories(Data());
    }

    fs::path Data() const { return _folder.Path() / "data"; }

    // Starts the game (ended first if it runs) and waits for its window.
    void Start(const std::vector<std::string>& flags = {}) {
        Stop();
        if (!_pastTutorial) {
            // A player past the tutorial, so that the HUD shows all its buttons: these tests look at
            // the layout, and the tutorial keeps some of the dock empty at first.
            TavlinTest::ScriptedGame setup(Data(), static_cast<double>(std::time(nullptr)));
            setup.Do({{"cmd", "advance"}, {"seconds", 1.5}});
            setup.Model({{"cmd", "DevCommandSkipTutorial"}});
            setup.Do({{"cmd", "advance"}, {"seconds", 0.5}});
            _pastTutorial = true;
        }
        // These runs end as a desktop ends them (the game exits by itself), so a sanitizer build checks
        // for leaks at the exit: Mesa's X11 driver leaves allocations behind in libraries it has unloaded
        // by then ("unknown module"), which no suppression can name. The headless suites check the
        // game's own code for leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        _game = _screen->StartGame(
            Data(), _folder.Path() / "game.txt",
            {std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0"},
            flags);
        _window = _screen->FindGameWindow("xdotool");
        ASSERT_FALSE(_window.empty()) << "the game's window did not appear";
    }

    // Ends the game as a desktop would (it writes its window state on the way out).
    void Stop() {
        if (_game) {
            EXPECT_EQ(_game->Terminate(), 0) << ReadAll(_folder.Path() / "game.txt");
        }
        _game.reset();
    }

    void TearDown() override {
        if (_game)
            Stop();
    }

    XGeometry Geometry() const { return GeometryOf(_x, _window); }

    bool WaitForGeometry(const XGeometry& wanted) {
        return WaitFor([&] { return Geometry() == wanted; }, 10s);
    }

    void Key(const std::string& key) { Shell(_x + "xdotool key --window " + _window + " " + key); }

    // What the window shows now, as the X server has it.
    std::optional<RgbPicture> Dump(const std::string& name) {
        const fs::path dump = _folder.Path() / (name + ".xwd");
        Shell(_x + "xwd -silent -id " + _window + " -out " + dump.string());
        std::optional<RgbPicture> shot = ReadXwd(dump);
        if (shot) {
            EXPECT_TRUE(
                Engine::PngFile::WriteRgb(fs::path(TAVLIN_SCREENSHOT_DIR) / "window-shapes" / (name + ".png"),
                                          shot->Width, shot->Height, shot->Pixels));
        }
        return shot;
    }

    // Share of a band of the picture (fractions of its width and height) that is black or the game's
    // clear colour: what a frame drawn for another size leaves uncovered.
    static double EmptyShare(const RgbPicture& shot, double left, double top, double right, double bottom) {
        int empty = 0;
        int all = 0;
        for (int py = static_cast<int>(top * shot.Height); py < static_cast<int>(bottom * shot.Height);
             py += 3) {
            const unsigned char* row = shot.Pixels.data() + std::size_t(py) * shot.Width * 3;
            for (int px = static_cast<int>(left * shot.Width); px < static_cast<int>(right * shot.Width);
                 px += 3) {
                const unsigned char* p = row + px * 3;
                const bool black = p[0] < 8 && p[1] < 8 && p[2] < 8;
                const bool clear =
                    std::abs(p[0] - 0x1f) < 3 && std::abs(p[1] - 0x2a) < 3 && std::abs(p[2] - 0x3a) < 3;
                empty += black || clear ? 1 : 0;
                ++all;
            }
        }
        return all > 0 ? static_cast<double>(empty) / all : 1.0;
    }

    // The HUD's gems counter (a light pill, 270 x 84 canvas units, its right edge 24 units from the
    // screen's, its middle 76 below the top) is where a frame laid out for the window's size has it;
    // a frame laid out for another size has the dark bar or nothing there. The part looked at lies
    // between the gem and the number.
    static bool GemsCounterInTheCorner(const RgbPicture& shot) {
        const double scale =
            shot.Width * 1920.0 > shot.Height * 1080.0 ? shot.Height / 1920.0 : shot.Width / 1080.0;
        int light = 0;
        int all = 0;
        for (int py = static_cast<int>(62 * scale); py < static_cast<int>(90 * scale); ++py) {
            const unsigned char* row = shot.Pixels.data() + std::size_t(py) * shot.Width * 3;
            for (int px = shot.Width - static_cast<int>(200 * scale);
                 px < shot.Width - static_cast<int>(180 * scale); ++px) {
                const unsigned char* p = row + px * 3;
                light += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
                ++all;
            }
        }
        return all > 0 && light * 2 > all;
    }

    // Waits until the window's picture covers it and is laid out for its size: every quarter drawn,
    // none left black, the HUD's corners where they belong.
    bool WaitForFilledPicture(const std::string& name, int width, int height) {
        return WaitFor(
            [&] {
                const std::optional<RgbPicture> shot = Dump(name);
                if (!shot || shot->Width != width || shot->Height != height)
                    return false;
                // The HUD's dock (the bottom 270 canvas units) is painted in a colour close to the clear
                // colour; it is left out of the lower quarters.
                const bool landscape = shot->Width > shot->Height;
                const double dock = landscape ? 270.0 / 1280.0 : 270.0 * shot->Width / 1080.0 / shot->Height;
                for (const auto& [left, top] : {std::pair{0.0, 0.0}, {0.5, 0.0}, {0.0, 0.5}, {0.5, 0.5}})
                    if (EmptyShare(*shot, left, top, left + 0.5, top > 0.0 ? 1.0 - dock : 0.5) > 0.2)
                        return false;
                return GemsCounterInTheCorner(*shot);
            },
            10s);
    }

    TavlinTest::TemporaryFolder _folder;
    bool _pastTutorial = false;
    std::unique_ptr<VirtualDisplay> _screen;
    std::unique_ptr<ChildProcess> _game;
    std::string _x;
    std::string _window;
};

TEST_F(WindowShapes, F11CoversTheScreenComesBackFullscreenAndReturnsToTheWindowedSize) {
    Start({"--size", "800x600"});
    const XGeometry windowed{(ScreenWidth - 800) / 2, (ScreenHeight - 600) / 2, 800, 600};
    ASSERT_TRUE(WaitForGeometry(windowed)) << Geometry();
    ASSERT_TRUE(WaitForFilledPicture("windowed-800x600", 800, 600));

    Key("F11");
    const XGeometry screen{0, 0, ScreenWidth, ScreenHeight};
    EXPECT_TRUE(WaitForGeometry(screen)) << Geometry();
    EXPECT_TRUE(WaitForFilledPicture("fullscreen", ScreenWidth, ScreenHeight))
        << "the frame does not fill the screen (see window-shapes/fullscreen.png)";

    // The next start comes back fullscreen, drawn for the whole screen.
    Start({"--size", "800x600"});
    EXPECT_TRUE(WaitForGeometry(screen)) << Geometry();
    EXPECT_TRUE(WaitForFilledPicture("fullscreen-restarted", ScreenWidth, ScreenHeight));

    // Alt+Enter leaves it for the windowed size and place of before.
    Key("alt+Return");
    EXPECT_TRUE(WaitForGeometry(windowed)) << Geometry();
    EXPECT_TRUE(WaitForFilledPicture("windowed-again", 800, 600));
    Key("F11");
    EXPECT_TRUE(WaitForGeometry(screen)) << Geometry();
    Key("F11");
    EXPECT_TRUE(WaitForGeometry(windowed)) << Geometry();
}

TEST_F(WindowShapes, AResizedWindowIsLaidOutForItsNewSizeAndKeepsAMinimum) {
    Start({"--size", "720x1280"});
    ASSERT_TRUE(WaitForFilledPicture("portrait-720x1280", 720, 1280));
    // In the screen's corner, so that every size below is seen whole.
    Shell(_x + "xdotool windowmove " + _window + " 0 0");
    ASSERT_TRUE(WaitFor([&] { return Geometry().X == 0 && Geometry().Y == 0; }, 10s)) << Geometry();
    for (const auto& [width, height] : {std::pair{1280, 720}, {1440, 900}, {800, 600}}) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(name);
        Shell(_x + "xdotool windowsize " + _window + " " + std::to_string(width) + " " +
              std::to_string(height));
        EXPECT_TRUE(WaitForFilledPicture("resized-" + name, width, height))
            << "the frame is not laid out for the new size (see window-shapes/resized-" << name << ".png)";
    }
    // The window keeps a usable minimum: asking for less gives 480 x 480.
    Shell(_x + "xdotool windowsize " + _window + " 200 200");
    EXPECT_TRUE(WaitFor([&] { return Geometry().Width == 480 && Geometry().Height == 480; }, 10s))
        << Geometry();
}

}  // namespace
