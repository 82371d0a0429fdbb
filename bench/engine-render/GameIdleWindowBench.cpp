// The real game left open in a window at the default 720 x 1280: booted by the real-time loop from a
// fresh data folder, the tutorial skipped, then one state per case - the laboratory, the laboratory with
// a countdown, every popup, the Shop over a running production, and the laboratory unfocused and
// minimised - left alone until 11 s after the start (the decorative loops' full-rate spell after input
// is over) and measured for five seconds. Beside them the floors: a bare SDL window presenting 60
// frames a second and a process that only sleeps. Counters: the share of one core used by the whole
// process and the frames presented per second. The laboratory is also measured on the OpenGL driver
// whatever rasterises it (*OnTheDriver: the window as it was drawn before it drew in memory where the
// driver is a processor rasteriser), and in rounds in turn with the bare window
// (IdleGameAgainstBareWindow: medians, and share_of_bare, the game's cost over the bare window's).
// Runs under SDL's dummy driver unless told otherwise; in a real X window:
//   Xvfb :77 -screen 0 1200x1600x24 & DISPLAY=:77 SDL_VIDEODRIVER=x11 ./build/bench/engine-render/...
// Goals: laboratory idle <= 1/4 of the bare window's cost, the same plus one present a second with a
// countdown; every popup idle 0 presents but one a second for a visible countdown; the Dogs popup's
// dogs at the decorative rate; unfocused <= 10 presents a second; minimised 0.
#include "ProcessCpu.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/LogSink.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/world/Camera.h"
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
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The decorative loops' full-rate spell after the last input (here: after the start) and a little.
constexpr double SettleSeconds = 11.0;
// Used as the hook's wait, the reported iteration time and the divisor of the processor share, so
// the three stay in step.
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
    // Automatic: as the game opens its window. Driver: SDL's accelerated renderer whatever rasterises
    // it (where that is the processor, the way the window was drawn before it was drawn in memory).
    Engine::WindowRenderer::Drawing Drawing = Engine::WindowRenderer::Drawing::Automatic;
    // The camera swings along the room while measured: every frame is drawn whole, at the full rate.
    bool Panning = false;
};

// Moves the main camera to its place on a slow swing along the first tables from fromX, t seconds into it.
void SwingCamera(Engine::World& world, float fromX, double t) {
    Engine::Camera* camera = Engine::FindMainCamera(world);
    if (camera == nullptr)
        return;
    Engine::Transform& transform = camera->GetTransform();
    Engine::Vector3 position = transform.Position();
    position.X = fromX + static_cast<float>(3.0 * (1.0 - std::cos(t * 1.5)));
    transform.SetPosition(position);
}

// What one measured spell gave.
struct Measured {
    double CorePercent = 0.0;
    double PresentsPerSecond = 0.0;
    double FramesPerSecond = 0.0;
    double RedrawnShare = 0.0;  // the share of the screen a drawn frame drew again
    std::string Error;          // empty when measured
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

// Boots the game in a window, shows the case's state and measures it once settled.
Measured MeasureGame(const Case& c) {
    Engine::LogSink::SetEchoToStdErr(false);
    UseDummyDriversUnlessTold();
    Measured result;
    {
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
            auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280},
                                                                   true, c.Drawing);
            if (!window->IsReady()) {
                result.Error = "no window";
                return result;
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
            float swingFromX = 0.0f;  // where the camera stood when its swing began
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
                                if (Engine::Camera* camera = Engine::FindMainCamera(world))
                                    swingFromX = camera->GetTransform().Position().X;
                                step = Step::Measuring;
                                since = Clock::now();
                                drawnBefore = display.FramesDrawn();
                                drawnSeen = drawnBefore;
                                cpuBefore = ProcessCpuSeconds();
                                framesBefore = frames;
                            }
                            break;
                        case Step::Measuring:
                            if (c.Panning)
                                SwingCamera(world, swingFromX, seconds(since));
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
                result.Error = "the game did not reach the state";
                return result;
            }
            const double measured = seconds(since);
            result.CorePercent = 100.0 * (ProcessCpuSeconds() - cpuBefore) / measured;
            const double drawn = static_cast<double>(display.FramesDrawn() - drawnBefore);
            result.PresentsPerSecond = drawn / measured;
            result.FramesPerSecond = (frames - framesBefore) / measured;
            // 1: every frame drawn whole.
            result.RedrawnShare = drawn > 0 ? redrawnScreens / drawn : 0.0;
        }
    }
    return result;
}

// One measurement's counters (the game's frame columns only where it has frames); false on an error.
bool Report(benchmark::State& state, const Measured& measured, bool game) {
    if (!measured.Error.empty()) {
        state.SkipWithError(measured.Error.c_str());
        return false;
    }
    state.SetIterationTime(MeasuredSeconds);
    state.counters["core_percent"] = measured.CorePercent;
    state.counters["presents/s"] = measured.PresentsPerSecond;
    if (game) {
        state.counters["frames/s"] = measured.FramesPerSecond;
        state.counters["redrawn_share"] = measured.RedrawnShare;
    }
    return true;
}

void RunIdleGame(benchmark::State& state, const Case& c) {
    for (auto _ : state) {
        if (!Report(state, MeasureGame(c), true))
            return;
    }
}

// The floor beside the game: a bare window with its renderer, cleared and presented 60 times a second.
// SDL's accelerated renderer whatever rasterises it (on a machine without a GPU the game's window draws
// in memory instead, which a bare window of any SDL program does not).
Measured MeasureBareWindow() {
    UseDummyDriversUnlessTold();
    Measured result;
    Engine::WindowRenderer window("Bare", Engine::PixelSize{720, 1280}, true,
                                  Engine::WindowRenderer::Drawing::Driver);
    if (!window.IsReady()) {
        result.Error = "no window";
        return result;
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
    result.CorePercent = 100.0 * (ProcessCpuSeconds() - cpuBefore) / measured;
    result.PresentsPerSecond = presents / measured;
    result.FramesPerSecond = result.PresentsPerSecond;
    return result;
}

void BM_BareWindow60Fps(benchmark::State& state) {
    for (auto _ : state) {
        if (!Report(state, MeasureBareWindow(), false))
            return;
    }
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) * 0.5;
}

// The game's state against the bare window measured just before it, a few rounds in turn, so that a
// change in the machine's load (others building) moves both: core_percent and bare_core_percent are
// the medians of the rounds, share_of_bare the median of each round's game / bare.
void RunAgainstBareWindow(benchmark::State& state, const Case& c) {
    constexpr int Rounds = 3;
    for (auto _ : state) {
        std::vector<double> game;
        std::vector<double> bare;
        std::vector<double> shares;
        std::vector<double> presents;
        std::vector<double> redrawn;
        for (int round = 0; round < Rounds; ++round) {
            const Measured floor = MeasureBareWindow();
            const Measured measured = MeasureGame(c);
            const std::string& error = !floor.Error.empty() ? floor.Error : measured.Error;
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            game.push_back(measured.CorePercent);
            bare.push_back(floor.CorePercent);
            shares.push_back(floor.CorePercent > 0 ? measured.CorePercent / floor.CorePercent : 0.0);
            presents.push_back(measured.PresentsPerSecond);
            redrawn.push_back(measured.RedrawnShare);
        }
        state.SetIterationTime(Rounds * 2 * MeasuredSeconds);
        state.counters["core_percent"] = Median(game);
        state.counters["bare_core_percent"] = Median(bare);
        state.counters["share_of_bare"] = Median(shares);
        state.counters["presents/s"] = Median(presents);
        state.counters["redrawn_share"] = Median(redrawn);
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
        // The same run's laboratory drawn as before the window drew in memory, beside the rows above.
        {"LaboratoryOnTheDriver",
         {Shown::Laboratory, false, Window::Focused, Engine::WindowRenderer::Drawing::Driver}},
        {"LaboratoryCountdownOnTheDriver",
         {Shown::Laboratory, true, Window::Focused, Engine::WindowRenderer::Drawing::Driver}},
        // Whole frames at the full rate (a drag along the room).
        {"LaboratoryPanning",
         {Shown::Laboratory, false, Window::Focused, Engine::WindowRenderer::Drawing::Automatic, true}},
        {"LaboratoryPanningOnTheDriver",
         {Shown::Laboratory, false, Window::Focused, Engine::WindowRenderer::Drawing::Driver, true}},
    };
    for (const auto& [name, c] : cases) {
        benchmark::RegisterBenchmark((std::string("BM_IdleGame/") + name).c_str(),
                                     [c = c](benchmark::State& state) { RunIdleGame(state, c); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    const std::pair<const char*, Case> rounds[] = {
        {"Laboratory", {Shown::Laboratory, false, Window::Focused}},
        {"LaboratoryCountdown", {Shown::Laboratory, true, Window::Focused}},
    };
    for (const auto& [name, c] : rounds) {
        benchmark::RegisterBenchmark((std::string("BM_IdleGameAgainstBareWindow/") + name).c_str(),
                                     [c = c](benchmark::State& state) { RunAgainstBareWindow(state, c); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace
