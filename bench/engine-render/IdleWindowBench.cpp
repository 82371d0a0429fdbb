// An idle game left open: a window showing a screen where nothing moves, run by the real-time loop for
// five seconds under the dummy video driver, against a process that only sleeps as long (the floor).
// Counters: the share of one core used, and the frames drawn and presented after the first second.
// Goal: at most 1 % of a core and no presents while nothing changes.
#include "ProcessCpu.h"
#include "engine/core/World.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// Length of the measured stretch and divisor of both CPU shares. The window case first lets one
// second pass, so its loop runs for about six.
constexpr double IdleSeconds = 5.0;

using TavlinBench::ProcessCpuSeconds;

void BM_IdleWindow(benchmark::State& state) {
    // The final 0 keeps a value already in the environment, so a run can pick another driver. Both
    // must be set before SDL starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TavlinTest::TemporaryFolder folder("tavlin-idle-bench");
    const std::filesystem::path data = folder.Path() / "data";
    for (auto _ : state) {
        Engine::RuntimeOptions options;
        options.Headless = false;
        options.DataDirectory = data;
        Engine::Runtime runtime(options);
        Engine::World& world = runtime.GetWorld();
        world.Scenes().RegisterScene("Idle", [](Engine::World& w, const Engine::Scene&) {
            Engine::SceneObject& canvas = Engine::UiBuilder::Canvas(w, "Canvas");
            Engine::UiBuilder::Panel(canvas, "Card", Engine::RectPlacement::At({0.5f, 0.5f}, {800, 600}),
                                     Engine::Color::White(), 24.0f, 12.0f);
            Engine::UiBuilder::Label(canvas, "Title", Engine::RectPlacement::At({0.5f, 0.5f}, {700, 100}),
                                     "Nothing moves here", 48.0f, Engine::Color::FromHex(0x223344));
        });
        auto window = std::make_unique<Engine::WindowRenderer>("Idle", Engine::PixelSize{720, 1280});
        if (!window->IsReady()) {
            state.SkipWithError("no window under the dummy driver");
            return;
        }
        Engine::DisplaySystem& display = Engine::DisplaySystem::Install(world, std::move(window), true);
        using Clock = std::chrono::steady_clock;
        // Taken before Run, so the first second also absorbs loading the scene and the first
        // draws.
        const auto start = Clock::now();
        std::uint64_t drawnAfterSettling = 0;
        double cpuAtSettling = 0.0;
        bool settled = false;
        // The lambda holds references to this iteration's locals, so it must not be called once
        // the iteration ends. It is also what stops Run here: frames must keep coming even when
        // nothing is drawn.
        world.AddFrameHook(
            Engine::FramePhase::Render, "Idle bench clock",
            [&] {
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                // The flag makes this happen once: the first frame at or past 1.0 s fixes the
                // baselines that are subtracted after Run.
                if (!settled && elapsed >= 1.0) {
                    settled = true;
                    drawnAfterSettling = display.FramesDrawn();
                    cpuAtSettling = ProcessCpuSeconds();
                }
                if (elapsed >= 1.0 + IdleSeconds) {
                    runtime.RequestQuit();
                }
            },
            1000);
        const int frames = runtime.Run("Idle");
        // The processor time counts every thread of the process. 0.05 s used over the 5 s gives
        // 100 * 0.05 / 5 = 1 percent, exactly the goal.
        const double cpu = ProcessCpuSeconds() - cpuAtSettling;
        // Reports the nominal length, not a measured one; the results are in the counters.
        state.SetIterationTime(IdleSeconds);
        state.counters["core_percent"] = 100.0 * cpu / IdleSeconds;
        state.counters["presents"] = static_cast<double>(display.FramesDrawn() - drawnAfterSettling);
        // Run's return value as it is, with nothing subtracted for the first second, unlike the
        // two counters above.
        state.counters["frames"] = frames;
    }
}

void BM_IdleSleepFloor(benchmark::State& state) {
    for (auto _ : state) {
        // The process total includes earlier benchmarks, so only the difference counts.
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(IdleSeconds));
        state.SetIterationTime(IdleSeconds);
        state.counters["core_percent"] = 100.0 * (ProcessCpuSeconds() - before) / IdleSeconds;
        state.counters["presents"] = 0;
    }
}

// One iteration stops the library from repeating a run that lasts seconds; manual time requires
// the SetIterationTime call in each loop.
BENCHMARK(BM_IdleWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleSleepFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
