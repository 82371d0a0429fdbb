#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ScreenRect.h"

namespace Engine {
class TestHarness;
class World;
}  // namespace Engine

namespace Tavlin {

class GameModelContext;

// The settings of a scripted run, from the command line.
struct ScriptOptions {
    // The file of command lines; "-" reads standard input.
    std::filesystem::path Input = "-";
    std::optional<std::filesystem::path> DataDirectory;
    // The wall clock's start, seconds since 1970 UTC; the system clock's now when not given.
    std::optional<double> Now;
    std::optional<std::uint64_t> Seed;
    // The screen's size in pixels (1080 x 1920 when not given); commands keep to canvas units.
    std::optional<Engine::PixelSize> ScreenSize;
};

// What the game binary plugs into a scripted run: how to set up a fresh world (audio, scenes) and the
// scene it boots. The runner does not know which scene that is.
struct ScriptGame {
    std::function<void(Engine::World&)> Install;
    std::string FirstScene;
};

// The game played from a script: one JSON command per line in, exactly one JSON answer per line out,
// flushed at once, so that another program can drive the game interactively. Commands: frames,
// advance, tap (by text, path, world object or point), drag, key, ui, world, wait_text, screenshot,
// state and model. A bad line is answered with {"ok":false,"error":...} and the script goes on.
class ScriptRunner {
public:
    // Maximum frames or seconds one command may run, so that a typing slip cannot hang the game.
    static constexpr long MaximumFrames = 1'000'000;
    static constexpr double MaximumSeconds = 24.0 * 3600;
    // Game frames of a drag and of a wait last this long.
    static constexpr double FrameSeconds = 1.0 / 60.0;
    // How many frames "state" and "model" wait for the game to load the player's progress.
    static constexpr int MaximumLoadFrames = 600;

    explicit ScriptRunner(Engine::TestHarness& harness) : _harness(harness) {}

    // The answer to one command line.
    nlohmann::ordered_json Answer(std::string_view line);
    // Answers every line of in (blank lines are skipped) until it ends or the game asks to quit.
    void Run(std::istream& in, std::ostream& out);

    // The whole scripted game: sets up the process (data directory, clock, seed), boots the game's
    // first scene and runs the script. While it runs, everything else written to std::cout goes to
    // std::cerr, so that out carries the answers only. Returns the exit code.
    static int RunGame(const ScriptOptions& options, const ScriptGame& game, std::ostream& out,
                       std::ostream& err);

private:
    nlohmann::ordered_json Dispatch(const nlohmann::json& command);
    nlohmann::ordered_json Frames(const nlohmann::json& command);
    nlohmann::ordered_json Advance(const nlohmann::json& command);
    nlohmann::ordered_json Tap(const nlohmann::json& command);
    nlohmann::ordered_json Drag(const nlohmann::json& command);
    nlohmann::ordered_json Key(const nlohmann::json& command);
    nlohmann::ordered_json Button(const nlohmann::json& command);
    nlohmann::ordered_json Focus();
    nlohmann::ordered_json Window(const nlohmann::json& command);
    nlohmann::ordered_json WaitText(const nlohmann::json& command);
    nlohmann::ordered_json Screenshot(const nlohmann::json& command);
    // The model once its progress has loaded, after as many frames as that takes (at most
    // MaximumLoadFrames); a ScriptError when there is none, the start failed or it takes longer.
    GameModelContext& LoadedModel();
    nlohmann::ordered_json State();
    nlohmann::ordered_json Model(const nlohmann::json& command);
    nlohmann::ordered_json FrameAnswer() const;

    Engine::TestHarness& _harness;
};

}  // namespace Tavlin
