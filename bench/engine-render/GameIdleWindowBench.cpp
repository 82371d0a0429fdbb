// The real game left open in a window at the default 720 x 1280: booted by the real-time loop from a
// fresh data folder, the tutorial skipped, then one state per case - the laboratory, the laboratory with
// a countdown, every popup, the Shop over a running production, and the laboratory unfocused and
// minimised - left alone until 11 s after the start (the decorative loops' full-rate spell after input
// is over) and measured for five seconds. Beside them the floors: a bare SDL window presenting 60
// frames a second and a process that only sleeps. Counters: the share of one core used by the whole
// process and the frames presented per second.
// Runs under SDL's dummy driver unless told otherwise; in a real X window:
//   Xvfb :77 -screen 0 1200x1600x24 & DISPLAY=:77 SDL_VIDEODRIVER=x11 ./build/bench/engine-render/...
// Goals: laboratory idle <= 1/4 of the bare window's cost, the same plus one present a second with a
// countdown; every popup idle 0 presents but one a second for a visible countdown; the Dogs popup's
// dogs at the decorative rate; unfocused <= 10 presents a second; minimised 0.
#include "ProcessCpu.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/LogSink.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Runtime.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"
#include "support/GameIsUp.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// The decorative loops' full-rate spell after the last input (here: after the start) and a little.
constexpr double SettleSeconds = 11.0;
constexpr double MeasuredSeconds = 5.0;

using TavlinBench::ProcessCpuSeconds;

void UseDummyDriversUnlessTold() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

enum class Shown { Laboratory, Dogs, Missions, Rocket, Items, Shop, Table };
enum class Window { Focused, Unfocused, Minimised };

struct Case {
    Shown What = Shown::Laboratory;
    bool Producing = false;
    Window Seen = Window::Focused;
};

Tavlin::PlayerModel& Model() {
    return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
}

void StartProduction() {
    Tavlin::PlayerModel& model = Model();
    model.CommandSetEntityForTable(1, model.GetPlayer().SessionData.EntityInstances.front());
    model.CommandStartTableProduction(1);  // half a minute: it outlasts the measurement
}

void Show(Shown what) {
    Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
    switch (what) {
        case Shown::Laboratory:
            break;
        case Shown::Dogs:
            stack.ShowPopup(*stack.DogsPopup, true).SetDataFromHUD(0);
            break;
        case Shown::Missions:
            stack.ShowPopup(*stack.MissionsPopup, true);
            break;
        case Shown::Rocket:
            stack.ShowPopup(*stack.RocketPopup, true);
            break;
        case Shown::Items:
            stack.ShowPopup(*stack.ItemsPopup, true);
            break;
        case Shown::Shop:
            stack.ShowPopup(*stack.OffersPopup, true);
            break;
        case Shown::Table:
            stack.ShowPopup(*stack.SetDogToTablePopup, true)
                .SetData(1, Tavlin::ProfessionType::Engineering, {});
            break;
    }
}

void RunIdleGame(benchmark::State& state, Case c) {
    Engine::LogSink::SetEchoToStdErr(false);
    UseDummyDriversUnlessTold();
    for (auto _ : state) {
        // A fresh data folder for one run, removed when the run ends however it ends.
        const TavlinTest::TemporaryFolder data("tavlin-game-idle");
        {
            Engine::RuntimeOptions options;
            options.Headless = false;
            options.DataDirectory = data.Path();
            Engine::Runtime runtime(options);
            Engine::World& world = runtime.GetWorld();
            Engine::AudioSystem::Install(world, false);
            Engine::PlatformServiceSettings services;
            services.Ads = Engine::AdsMode::Instant;
            Engine::PlatformServices::Install(world, services);
            Tavlin::GameScenes::Register(world);
            auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280});
            if (!window->IsReady()) {
                state.SkipWithError("no window");
                return;
            }
            Engine::DisplaySystem& display = Engine::DisplaySystem::Install(world, std::move(window), true);

            using Clock = std::chrono::steady_clock;
            enum class Step { Booting, TutorialSkipped, Shown, Measuring };
            Step step = Step::Booting;
            const Clock::time_point start = Clock::now();
            Clock::time_point since = start;
            std::uint64_t drawnBefore = 0;
            std::uint64_t drawnSeen = 0;
            double redrawnScreens = 0.0;  // of the frames drawn while measured
            const auto& renderer = static_cast<const Engine::WindowRenderer&>(display.GetRenderer());
            double cpuBefore = 0.0;
            int framesBefore = 0;
            int frames = 0;
            const auto seconds = [](Clock::time_point from) {
                return std::chrono::duration<double>(Clock::now() - from).count();
            };
            world.AddFrameHook(
                Engine::FramePhase::Render, "Game idle bench script",
                [&] {
                    ++frames;
                    switch (step) {
                        case Step::Booting:
                            if (TavlinTest::GameIsUp(world)) {
                                Tavlin::BaseBehaviour::StaticPresentationContext->GameModel
                                    ->DevCommandSkipTutorial();
                                step = Step::TutorialSkipped;
                                since = Clock::now();
                            }
                            break;
                        case Step::TutorialSkipped:
                            if (seconds(since) >= 1.0) {
                                if (c.Producing)
                                    StartProduction();
                                Show(c.What);
                                using Change = Engine::ApplicationStateWatcher::Change;
                                if (c.Seen == Window::Unfocused)
                                    runtime.ApplicationState().Note(Change::Blur);
                                if (c.Seen == Window::Minimised)
                                    runtime.ApplicationState().Note(Change::Pause);
                                step = Step::Shown;
                                since = Clock::now();
                            }
                            break;
                        case Step::Shown:
                            if (seconds(since) >= 2.0 && seconds(start) >= SettleSeconds) {
                                step = Step::Measuring;
                                since = Clock::now();
                                drawnBefore = display.FramesDrawn();
                                drawnSeen = drawnBefore;
                                cpuBefore = ProcessCpuSeconds();
                                framesBefore = frames;
                            }
                            break;
                        case Step::Measuring:
                            if (display.FramesDrawn() != drawnSeen) {
                                const Engine::PixelSize size = renderer.OutputSize();
                                redrawnScreens +=
                                    static_cast<double>(renderer.LastRedrawnPixels()) /
                                    std::max(1.0, static_cast<double>(size.Width) * size.Height);
                            }
                            drawnSeen = display.FramesDrawn();
                            if (seconds(since) >= MeasuredSeconds)
                                runtime.RequestQuit();
                            break;
                    }
                },
                1000);
            runtime.Run(Tavlin::GameScenes::AppScene);
            if (step != Step::Measuring) {
                state.SkipWithError("the game did not reach the state");
                return;
            }
            const double measured = seconds(since);
            state.SetIterationTime(measured);
            state.counters["core_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / measured;
            state.counters["presents/s"] =
                static_cast<double>(display.FramesDrawn() - drawnBefore) / measured;
            state.counters["frames/s"] = (frames - framesBefore) / measured;
            // The share of the screen a drawn frame drew again (1: every frame drawn whole).
            const double drawn = static_cast<double>(display.FramesDrawn() - drawnBefore);
            state.counters["redrawn_share"] = drawn > 0 ? redrawnScreens / drawn : 0.0;
        }
    }
}

// The floor beside the game: a bare window with its renderer, cleared and presented 60 times a second.
void BM_BareWindow60Fps(benchmark::State& state) {
    UseDummyDriversUnlessTold();
    for (auto _ : state) {
        // SDL's accelerated renderer whatever rasterises it (on a machine without a GPU the game's
        // window draws in memory instead, which a bare window of any SDL program does not).
        Engine::WindowRenderer window("Bare", Engine::PixelSize{720, 1280}, true,
                                      Engine::WindowRenderer::Drawing::Driver);
        if (!window.IsReady()) {
            state.SkipWithError("no window");
            return;
        }
        window.SetRetained(false);  // the plain clear and swap of any SDL window
        using Clock = std::chrono::steady_clock;
        const auto frameLength = std::chrono::duration<double>(1.0 / 60.0);
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = Clock::now();
        auto next = start;
        int presents = 0;
        while (Clock::now() - start < std::chrono::duration<double>(MeasuredSeconds)) {
            window.BeginFrame(Engine::Color::FromHex(0x1f2a3a));
            window.EndFrame();
            ++presents;
            next += std::chrono::duration_cast<Clock::duration>(frameLength);
            std::this_thread::sleep_until(next);
        }
        const double measured = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(measured);
        state.counters["core_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / measured;
        state.counters["presents/s"] = presents / measured;
    }
}

void BM_SleepingProcess(benchmark::State& state) {
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(MeasuredSeconds));
        state.SetIterationTime(MeasuredSeconds);
        state.counters["core_percent"] = 100.0 * (ProcessCpuSeconds() - before) / MeasuredSeconds;
        state.counters["presents/s"] = 0;
    }
}

BENCHMARK(BM_BareWindow60Fps)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SleepingProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

const bool IdleGameCasesRegistered = [] {
    const std::pair<const char*, Case> cases[] = {
        {"Laboratory", {Shown::Laboratory, false, Window::Focused}},
        {"LaboratoryCountdown", {Shown::Laboratory, true, Window::Focused}},
        {"DogsPopup", {Shown::Dogs, false, Window::Focused}},
        {"MissionsPopup", {Shown::Missions, false, Window::Focused}},
        {"RocketPopup", {Shown::Rocket, false, Window::Focused}},
        {"ItemsPopup", {Shown::Items, false, Window::Focused}},
        {"ShopPopup", {Shown::Shop, false, Window::Focused}},
        {"TablePopup", {Shown::Table, false, Window::Focused}},
        {"ShopOverProduction", {Shown::Shop, true, Window::Focused}},
        {"TablePopupProducing", {Shown::Table, true, Window::Focused}},
        {"LaboratoryUnfocused", {Shown::Laboratory, true, Window::Unfocused}},
        {"LaboratoryMinimised", {Shown::Laboratory, true, Window::Minimised}},
    };
    for (const auto& [name, c] : cases) {
        benchmark::RegisterBenchmark((std::string("BM_IdleGame/") + name).c_str(),
                                     [c = c](benchmark::State& state) { RunIdleGame(state, c); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace
