// The real game left open with a popup up: booted by the real-time loop in a window under the dummy
// video driver from a fresh data folder, the tutorial skipped, the Dogs popup or the Shop opened, then
// two seconds to settle and five seconds measured, against BM_IdleSleepFloor beside it (the floor).
// Counters: the share of one core used and the frames presented while measuring.
// Goal: at most 1 % of a core and no presents while nothing changes.
#include "engine/audio/AudioSystem.h"
#include "engine/base/LogSink.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Runtime.h"
#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/DogsPopupBehaviour.h"
#include "presentation/screens/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// Boots the game in the real-time loop and drives it from a frame hook, since Run blocks until
// something asks it to quit. The hook walks through four steps (boot, skip the tutorial, open a
// popup, measure) and moves on when the game is ready or enough time has passed. On entering the
// last step it stores baselines for processor time, drawn frames and hook calls; once Run returns,
// the counters are the differences from them. The step reached also tells whether the run counts.
constexpr double SettleSeconds = 2.0;
// Used as the hook's wait, the reported iteration time and the divisor of the processor share, so
// the three stay in step.
constexpr double MeasuredSeconds = 5.0;

// User plus system time of the whole process, all threads included, so audio or worker threads
// count too. Only the difference between two readings is meaningful here.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A fresh data folder for one run, removed when the run ends however it ends.
struct FreshDataFolder {
    FreshDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-game-idle-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern itself, so the string holds the real
        // folder name only after this call.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~FreshDataFolder() {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    // Copying is off because each copy's destructor would delete the same folder.
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    std::filesystem::path Path;
};

void RunIdleGame(benchmark::State& state, bool shop) {
    Engine::LogSink::SetEchoToStdErr(false);
    // The final 0 leaves a variable that is already set alone, so a driver chosen in the
    // environment wins. Both must be set before the runtime, audio and window are created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        // Declared outside the inner block so that the runtime is destroyed first and the folder
        // is removed after it.
        const FreshDataFolder data;
        {
            Engine::RuntimeOptions options;
            options.Headless = false;
            options.DataDirectory = data.Path;
            Engine::Runtime runtime(options);
            Engine::World& world = runtime.GetWorld();
            Engine::AudioSystem::Install(world, false);
            Engine::PlatformServiceSettings services;
            services.Ads = Engine::AdsMode::Instant;
            Engine::PlatformServices::Install(world, services);
            Tavlin::GameScenes::Register(world);
            auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280});
            if (!window->IsReady()) {
                state.SkipWithError("no window under the dummy driver");
                return;
            }
            // The window renderer moves into the display system here, so window is null afterwards
            // and drawing is observed through display.
            Engine::DisplaySystem& display = Engine::DisplaySystem::Install(world, std::move(window), true);

            using Clock = std::chrono::steady_clock;
            enum class Step { Booting, TutorialSkipped, PopupOpen, Measuring };
            Step step = Step::Booting;
            Clock::time_point since = Clock::now();
            std::uint64_t drawnBefore = 0;
            double cpuBefore = 0.0;
            int framesBefore = 0;
            int frames = 0;
            // Reads since by reference: setting since to now restarts the wait for the next step.
            const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - since).count(); };
            // The hook captures this block's locals by reference; they stay alive throughout the
            // Run call below.
            world.AddFrameHook(
                Engine::FramePhase::Render, "Game idle bench script",
                [&] {
                    ++frames;
                    switch (step) {
                        case Step::Booting:
                            // All three conditions must hold before moving on: the next statement
                            // dereferences the presentation context, and the following step
                            // dereferences the popup stack.
                            if (world.Scenes().GetActiveScene().Name == Tavlin::GameScenes::GameScene &&
                                Tavlin::PopupsBehaviour::Singleton.IsAlive() &&
                                Tavlin::BaseBehaviour::StaticPresentationContext != nullptr) {
                                Tavlin::BaseBehaviour::StaticPresentationContext->GameModel
                                    ->DevCommandSkipTutorial();
                                step = Step::TutorialSkipped;
                                since = Clock::now();
                            }
                            break;
                        case Step::TutorialSkipped:
                            // Gives the game one second after the skip before a popup is opened on
                            // top of it.
                            if (elapsed() >= 1.0) {
                                Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
                                if (shop) {
                                    stack.ShowPopup(*stack.OffersPopup, true);
                                } else {
                                    stack.ShowPopup(*stack.DogsPopup, true).SetDataFromHUD(0);
                                }
                                step = Step::PopupOpen;
                                since = Clock::now();
                            }
                            break;
                        case Step::PopupOpen:
                            if (elapsed() >= SettleSeconds) {
                                step = Step::Measuring;
                                since = Clock::now();
                                // The baselines are taken in the same hook call, so the counters
                                // start from the same moment and leave out booting and settling.
                                drawnBefore = display.FramesDrawn();
                                cpuBefore = CpuSeconds();
                                framesBefore = frames;
                            }
                            break;
                        case Step::Measuring:
                            // The step stays at Measuring after the quit request, which is what
                            // the check after Run looks for. From the tutorial skip to here takes
                            // about 1 + 2 + 5 = 8 s.
                            if (elapsed() >= MeasuredSeconds)
                                runtime.RequestQuit();
                            break;
                    }
                },
                1000);
            runtime.Run(Tavlin::GameScenes::AppScene);
            // If the loop ended before measuring began, the baselines are still zero and the
            // counters would cover the whole boot, so the run is reported as an error.
            if (step != Step::Measuring) {
                state.SkipWithError("the game did not reach the popup");
                return;
            }
            state.SetIterationTime(MeasuredSeconds);
            // For example, 0.05 s of processor time over the 5 s is 1 % of one core.
            state.counters["core_percent"] = 100.0 * (CpuSeconds() - cpuBefore) / MeasuredSeconds;
            state.counters["presents"] = static_cast<double>(display.FramesDrawn() - drawnBefore);
            // Counts hook calls, not presents, so a loop that keeps ticking without drawing still
            // shows up here.
            state.counters["frames"] = frames - framesBefore;
        }
    }
}

void BM_IdleGameDogsPopup(benchmark::State& state) {
    RunIdleGame(state, false);
}
void BM_IdleGameShopPopup(benchmark::State& state) {
    RunIdleGame(state, true);
}

// One iteration is a full boot plus the waits, so the count is fixed at 1 instead of being left to
// the library. Manual time makes it report the value given to SetIterationTime, not the boot.
BENCHMARK(BM_IdleGameDogsPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleGameShopPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
