// Peak memory of the game against a bare SDL window. Each case runs its probe as a child process
// (the peak resident set, VmHWM, belongs to a whole process) and reports it in megabytes:
//
//   Memory/BareWindow      tavlin_memory_bare: an SDL window with its renderer, a few frames (the floor)
//   Memory/Game            tavlin_memory_game: the game in the same window, booted and played
//   Memory/BareCanvas      the floor again for a 1080 x 1920 software canvas (the offscreen renderer)
//   Memory/GameCanvas      the game drawn into that canvas
//
// The game cases also report over_floor_MB (their peak minus the floor's) and goal_MB (30): the game
// may use at most 30 MB more than the bare window. The window cases open a real X window where DISPLAY
// names a display (Xvfb: `Xvfb :99 & DISPLAY=:99 tavlin_bench_memory`), else SDL's dummy video driver
// (no OpenGL there, so not the window a player sees); SDL_VIDEODRIVER, when set, wins. The game's
// counters also give its peak after each step of the session, numbered in order.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/CommandOutput.h"

namespace {

constexpr double GoalMegabytes = 30.0;

// The probe's one JSON line, or an error object.
nlohmann::json RunProbe(const std::string& command) {
    const std::optional<std::string> output = TavlinTest::CommandOutput(command + " 2>/dev/null");
    if (!output)
        return {{"ok", false}, {"error", "cannot start " + command}};
    const nlohmann::json answer = nlohmann::json::parse(*output, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        return {{"ok", false}, {"error", "no answer from " + command}};
    return answer;
}

std::map<std::string, double>& Floors() {
    static std::map<std::string, double> floors;
    return floors;
}

// Runs a probe with flags; a floor's peak is kept for the game case with the same flags.
void Measure(benchmark::State& state, const std::string& probe, const std::string& flags, bool isFloor) {
    // A real window where there is a display (Xvfb: DISPLAY=:99), else SDL's dummy video driver.
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    nlohmann::json answer;
    for (auto _ : state)
        answer = RunProbe(probe + " " + flags);
    if (!answer.value("ok", false)) {
        state.SkipWithError(answer.value("error", std::string("probe failed")).c_str());
        return;
    }
    const double megabytes = answer["peak_kB"].get<double>() / 1024.0;
    state.counters["peak_MB"] = megabytes;
    if (answer.contains("driver"))
        state.SetLabel("video driver " + answer["driver"].get<std::string>());
    if (isFloor) {
        Floors()[flags] = megabytes;
        return;
    }
    if (const auto floor = Floors().find(flags); floor != Floors().end()) {
        state.counters["over_floor_MB"] = megabytes - floor->second;
        state.counters["goal_MB"] = GoalMegabytes;
        state.counters["goal_peak_MB"] = floor->second + GoalMegabytes;
    }
    if (answer.contains("steps")) {
        // Numbered, so that the counters (printed by name) read in the order of the sequence.
        int number = 0;
        for (const auto& step : answer["steps"]) {
            char prefix[16];
            std::snprintf(prefix, sizeof(prefix), "%02d ", ++number);
            const std::string name = prefix + step["step"].get<std::string>();
            state.counters[name] = step["peak_kB"].get<double>() / 1024.0;
        }
    }
}

void BareWindow(benchmark::State& state) {
    Measure(state, TAVLIN_MEMORY_BARE, "", true);
}
void Game(benchmark::State& state) {
    Measure(state, TAVLIN_MEMORY_GAME, "", false);
}
void BareCanvas(benchmark::State& state) {
    Measure(state, TAVLIN_MEMORY_BARE, "--canvas", true);
}
void GameCanvas(benchmark::State& state) {
    Measure(state, TAVLIN_MEMORY_GAME, "--canvas", false);
}

}  // namespace

BENCHMARK(BareWindow)->Name("Memory/BareWindow")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Game)->Name("Memory/Game")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareCanvas)->Name("Memory/BareCanvas")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GameCanvas)->Name("Memory/GameCanvas")->Iterations(1)->Unit(benchmark::kMillisecond);
