// The game's side of the memory benchmark: the whole game in the kind of window the floor opens
// (tavlin_memory_bare), played by a fixed sequence, then its peak memory printed as one JSON line with
// the peak after each step of the sequence.
//
//   tavlin_memory_game [--canvas] [--smaps] [--trace] [--exit-after=STEP] [--screenshots=DIR]
//
// --screenshots=DIR writes DIR/NAME-open.png and DIR/NAME-closed.png for each popup (to look at what
// the window drew; the screenshots themselves cost memory, so the numbers of such a run mean little).
// --smaps copies /proc/self/smaps to standard error at the end, to see which mappings hold the rest.
// --trace writes a line a frame to standard error (frame, time, step, then kB: peak, resident, heap
// used, heap free, cached textures), to see which frames raise the peak. --exit-after=STEP ends the process
// at once after that step (its name as printed), without freeing anything: under heaptrack what was alive
// then shows as never freed. Without --canvas the game draws into its real window (720 x 1280, fitted to the
// screen; the dummy video driver or Xvfb works); with --canvas into a 1080 x 1920 software canvas, the
// offscreen renderer. The sequence, in frames of 1/60 s: boot from a fresh data folder, skip the tutorial,
// pan the laboratory camera from table 1 to table 8 and back, open and close the dogs, missions, rocket,
// items and shop popups, the level-up and "While you were away" popups, and a table's popup.

#include "PeakMemory.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/HeapSettings.h"
#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/away/AwayPopupBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"
#include "scenes/lab/LabBuilder.h"
#include "support/GameIsUp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Tables = 8;

class Sequence {
public:
    Sequence(Engine::TestHarness& harness, const Engine::SdlRenderer& renderer, std::string exitAfter,
             std::filesystem::path screenshots)
        : _harness(harness),
          _renderer(renderer),
          _exitAfter(std::move(exitAfter)),
          _screenshots(std::move(screenshots)) {}

    // Steps until "GameScene" runs with its popup stack, then lets the start-up flight end.
    bool Boot() {
        Note("window open");
        _harness.Scenes().LoadSceneAsync(Tavlin::GameScenes::AppScene);
        for (int frame = 0; frame < 200; ++frame) {
            _harness.Step();
            if (TavlinTest::GameIsUp(_harness.GetWorld())) {
                Run(2.5);
                Note("boot");
                return true;
            }
        }
        return false;
    }

    void SkipTutorial() {
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
        Run(1.0);
        Note("tutorial skipped");
    }

    // Slides the camera along the room a little every frame, as a finger's drag would.
    void PanTables() {
        Engine::SceneObject& camera = _harness.Get("/Main Camera");
        const Engine::Vector3 rest = Tavlin::LabBuilder::CameraRest;
        const auto slide = [&](int from, int to) {
            constexpr int FramesPerTable = 20;
            const int frames = FramesPerTable * (to > from ? to - from : from - to);
            for (int frame = 0; frame <= frames; ++frame) {
                const float t = static_cast<float>(frame) / static_cast<float>(frames);
                const float x = Tavlin::LabBuilder::TableX(from) +
                                t * (Tavlin::LabBuilder::TableX(to) - Tavlin::LabBuilder::TableX(from));
                camera.GetTransform().SetPosition({x, rest.Y, rest.Z});
                _harness.Step();
            }
        };
        slide(1, Tables);
        Note("panned to table 8");
        slide(Tables, 1);
        Note("panned back to table 1");
    }

    void Popups() {
        Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton;
        const auto openAndClose = [&](Tavlin::BasePopupBehaviour* popup, const char* name) {
            if (popup == nullptr)
                return;
            stack.ShowPopup(*popup, true);
            Run(1.0);
            Shot(std::string(name) + "-open");
            stack.HidePopup(*popup);
            Run(1.0);
            Shot(std::string(name) + "-closed");
            Note(std::string(name) + " popup");
        };
        openAndClose(stack.DogsPopup.Get(), "dogs");
        openAndClose(stack.MissionsPopup.Get(), "missions");
        openAndClose(stack.RocketPopup.Get(), "rocket");
        openAndClose(stack.ItemsPopup.Get(), "items");
        openAndClose(stack.OffersPopup.Get(), "shop");
        // The level-up popup as a level reached opens it, then "While you were away".
        Tavlin::GameModelContext& model = *Tavlin::BaseBehaviour::StaticPresentationContext->GameModel;
        model.GetPlayerModel().GetPlayer().SessionData.Level = 2;
        model.DevCommandLevelup();
        Run(1.0);
        Shot("level-up-open");
        if (auto* popup = stack.LevelupPopup.Get())
            stack.HidePopup(*popup);
        Run(1.0);
        Shot("level-up-closed");
        Note("level-up popup");
        if (auto* away = stack.AwayPopup.Get()) {
            Tavlin::AwayReport report;
            report.AwaySeconds = 2 * 3600 + 5 * 60;
            report.ReadyTableIds = {1};
            report.Lines = {"Table 1 is ready to claim"};
            away->SetData(std::move(report));
            openAndClose(away, "away");
        }
        // A table's popup opens as a player opens it: by tapping the table (the camera flies to it).
        const Engine::TapResult tapped = _harness.TapWorld("Table1");
        Run(1.5);
        Shot("table-open");
        if (auto* popup = stack.SetDogToTablePopup.Get(); tapped && popup != nullptr)
            stack.HidePopup(*popup);
        Run(1.5);
        Shot("table-closed");
        Note(tapped ? "table popup" : "table popup (tap refused: " + tapped.Error() + ")");
    }

    // The step now running: the one after the last noted.
    std::string CurrentStep() const {
        return _steps.empty() ? std::string("boot") : "after " + _steps.back().Name;
    }

    std::string StepsJson() const {
        std::string json = "[";
        for (const Step& step : _steps) {
            json += (json.size() > 1 ? "," : "") + std::string("{\"step\":\"") + step.Name +
                    "\",\"peak_kB\":" + std::to_string(step.PeakKilobytes) +
                    ",\"rss_kB\":" + std::to_string(step.ResidentKilobytes) +
                    ",\"heap_used_kB\":" + std::to_string(step.Heap.UsedKilobytes) +
                    ",\"heap_free_kB\":" + std::to_string(step.Heap.FreeKilobytes) +
                    ",\"textures_kB\":" + std::to_string(step.TextureKilobytes) +
                    ",\"rasters_kB\":" + std::to_string(step.RasterKilobytes) + "}";
        }
        return json + "]";
    }

private:
    // Frames of the game's own length (60 a second), so that a camera's flight draws every size a
    // window would.
    void Run(double seconds) { _harness.RunFor(seconds, Engine::TestHarness::DefaultFrameTime); }

    // With --screenshots, the picture of the next frame as a PNG.
    void Shot(const std::string& name) {
        if (_screenshots.empty())
            return;
        if (const Engine::Result<void> asked = _harness.Screenshot(_screenshots / (name + ".png")); !asked)
            std::fprintf(stderr, "screenshot %s: %s\n", name.c_str(), asked.Error().c_str());
        _harness.Step();
    }

    void Note(std::string name) {
        _steps.push_back(Step{std::move(name), TavlinBench::StatusKilobytes("VmHWM"),
                              TavlinBench::StatusKilobytes("VmRSS"), TavlinBench::HeapKilobytes(),
                              static_cast<long>(_renderer.CachedTextureBytes() / 1024),
                              static_cast<long>(Engine::SpriteRasterCache::Shared().Bytes() / 1024)});
        if (!_exitAfter.empty() && _steps.back().Name == _exitAfter)
            std::_Exit(0);  // see --exit-after
    }

    Engine::TestHarness& _harness;
    const Engine::SdlRenderer& _renderer;
    std::string _exitAfter;
    std::filesystem::path _screenshots;
    struct Step {
        std::string Name;
        long PeakKilobytes = 0;
        long ResidentKilobytes = 0;
        TavlinBench::Heap Heap;
        long TextureKilobytes = 0;  // in the renderer's caches
        long RasterKilobytes = 0;   // vector rasters kept in memory
    };
    std::vector<Step> _steps;
};

}  // namespace

int main(int argc, char** argv) {
    bool canvas = false;
    bool smaps = false;
    bool trace = false;
    std::string exitAfter;
    std::filesystem::path screenshots;
    for (int i = 1; i < argc; ++i) {
        canvas = canvas || std::strcmp(argv[i], "--canvas") == 0;
        smaps = smaps || std::strcmp(argv[i], "--smaps") == 0;
        trace = trace || std::strcmp(argv[i], "--trace") == 0;
        if (std::strncmp(argv[i], "--exit-after=", 13) == 0)
            exitAfter = argv[i] + 13;
        if (std::strncmp(argv[i], "--screenshots=", 14) == 0)
            screenshots = argv[i] + 14;
    }
    Engine::ApplyHeapSettings();  // as the game's main does
    Engine::LogSink::SetEchoToStdErr(false);
    int exitCode = 0;
    std::string steps;
    std::string driver = canvas ? "offscreen" : "default";  // as SDL_VIDEODRIVER asks
    {
        Engine::TestHarness harness;  // a fresh data folder, removed at the end
        Engine::World& world = harness.GetWorld();
        std::unique_ptr<Engine::SdlRenderer> renderer;
        if (canvas) {
            renderer = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
        } else {
            auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280});
            if (!window->IsReady()) {
                std::printf("{\"ok\":false,\"error\":\"no window: %s\"}\n", window->LastError().c_str());
                return 1;
            }
            renderer = std::move(window);
            if (const char* name = std::getenv("SDL_VIDEODRIVER"))
                driver = name;
        }
        const Engine::SdlRenderer& drawing = *renderer;
        Engine::DisplaySystem::Install(world, std::move(renderer), !canvas);
        // The window plays sound as the game does; SDL's dummy audio driver stands in for a sound card
        // (the default backend would record instead of play under it).
        std::unique_ptr<Engine::SdlMixerBackend> mixer = canvas ? nullptr : Engine::SdlMixerBackend::Open();
        if (mixer)
            world.SetService<Engine::AudioSystem>(std::make_shared<Engine::AudioSystem>(std::move(mixer)));
        Engine::AudioSystem::Install(world, canvas);
        Engine::PlatformServices::Install(world, Engine::PlatformServiceSettings{});
        Tavlin::GameScenes::Register(world);
        Sequence sequence(harness, drawing, exitAfter, screenshots);
        if (trace) {
            world.AddFrameHook(
                Engine::FramePhase::Render, "memory trace",
                [&sequence, &drawing, frame = 0]() mutable {
                    const TavlinBench::Heap heap = TavlinBench::HeapKilobytes();
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::fprintf(stderr, "%d %.6f %s %ld %ld %ld %ld %zu\n", ++frame,
                                 static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9,
                                 sequence.CurrentStep().c_str(), TavlinBench::StatusKilobytes("VmHWM"),
                                 TavlinBench::StatusKilobytes("VmRSS"), heap.UsedKilobytes,
                                 heap.FreeKilobytes, drawing.CachedTextureBytes() / 1024);
                },
                1000);
        }
        if (!sequence.Boot()) {
            std::printf("{\"ok\":false,\"error\":\"the game did not reach GameScene\"}\n");
            return 1;
        }
        sequence.SkipTutorial();
        sequence.PanTables();
        sequence.Popups();
        steps = sequence.StepsJson();
        if (smaps) {
            std::ifstream file("/proc/self/smaps");
            std::cerr << file.rdbuf();
        }
    }
    std::printf("{\"ok\":true,\"peak_kB\":%ld,\"driver\":\"%s\",\"steps\":%s}\n",
                TavlinBench::StatusKilobytes("VmHWM"), driver.c_str(), steps.c_str());
    return exitCode;
}
