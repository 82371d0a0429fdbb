// The game's side of the memory benchmark: the whole game in the kind of window the floor opens
// (tavlin_memory_bare), played by a fixed sequence, then its peak memory printed as one JSON line with
// the peak after each step of the sequence.
//
//   tavlin_memory_game [--canvas] [--smaps]
//
// --smaps copies /proc/self/smaps to standard error at the end, to see which mappings hold the rest.
// Without --canvas the game draws into its real window (720 x 1280, fitted to the screen; the dummy
// video driver or Xvfb works); with --canvas into a 1080 x 1920 software canvas, the offscreen renderer.
// The sequence: boot from a fresh data folder, skip the tutorial, pan the laboratory camera from table
// 1 to table 8 and back, open and close the dogs, missions, rocket, items and shop popups and a
// table's popup.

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
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "model/GameModelContext.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"
#include "scenes/lab/LabBuilder.h"
#include "support/GameIsUp.h"

#include <cstdio>
#include <cstring>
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
    explicit Sequence(Engine::TestHarness& harness) : _harness(harness) {}

    // Steps until "GameScene" runs with its popup stack, then lets the start-up flight end.
    bool Boot() {
        _harness.Scenes().LoadSceneAsync(Tavlin::GameScenes::AppScene);
        for (int frame = 0; frame < 200; ++frame) {
            _harness.Step();
            if (TavlinTest::GameIsUp(_harness.GetWorld())) {
                _harness.RunFor(2.5);
                Note("boot");
                return true;
            }
        }
        return false;
    }

    void SkipTutorial() {
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
        _harness.RunFor(1.0);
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
            _harness.RunFor(1.0);
            stack.HidePopup(*popup);
            _harness.RunFor(1.0);
            Note(std::string(name) + " popup");
        };
        openAndClose(stack.DogsPopup.Get(), "dogs");
        openAndClose(stack.MissionsPopup.Get(), "missions");
        openAndClose(stack.RocketPopup.Get(), "rocket");
        openAndClose(stack.ItemsPopup.Get(), "items");
        openAndClose(stack.OffersPopup.Get(), "shop");
        // A table's popup opens as a player opens it: by tapping the table.
        const Engine::TapResult tapped = _harness.TapWorld("Table1");
        _harness.RunFor(1.0);
        if (auto* popup = stack.SetDogToTablePopup.Get(); tapped && popup != nullptr)
            stack.HidePopup(*popup);
        _harness.RunFor(1.0);
        Note(tapped ? "table popup" : "table popup (tap refused: " + tapped.Error() + ")");
    }

    std::string StepsJson() const {
        std::string json = "[";
        for (const auto& [name, peak] : _steps) {
            json += (json.size() > 1 ? "," : "") + std::string("{\"step\":\"") + name +
                    "\",\"peak_kB\":" + std::to_string(peak) + "}";
        }
        return json + "]";
    }

private:
    void Note(std::string name) {
        _steps.emplace_back(std::move(name), TavlinBench::StatusKilobytes("VmHWM"));
    }

    Engine::TestHarness& _harness;
    std::vector<std::pair<std::string, long>> _steps;
};

}  // namespace

int main(int argc, char** argv) {
    bool canvas = false;
    bool smaps = false;
    for (int i = 1; i < argc; ++i) {
        canvas = canvas || std::strcmp(argv[i], "--canvas") == 0;
        smaps = smaps || std::strcmp(argv[i], "--smaps") == 0;
    }
    Engine::ApplyHeapSettings();  // as the game's main does
    Engine::LogSink::SetEchoToStdErr(false);
    int exitCode = 0;
    std::string steps;
    {
        Engine::TestHarness harness;  // a fresh data folder, removed at the end
        Engine::World& world = harness.GetWorld();
        std::unique_ptr<Engine::Renderer> renderer;
        if (canvas) {
            renderer = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
        } else {
            auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280});
            if (!window->IsReady()) {
                std::printf("{\"ok\":false,\"error\":\"no window: %s\"}\n", window->LastError().c_str());
                return 1;
            }
            renderer = std::move(window);
        }
        Engine::DisplaySystem::Install(world, std::move(renderer), !canvas);
        // The window plays sound as the game does; SDL's dummy audio driver stands in for a sound card
        // (the default backend would record instead of play under it).
        std::unique_ptr<Engine::SdlMixerBackend> mixer = canvas ? nullptr : Engine::SdlMixerBackend::Open();
        if (mixer)
            world.SetService<Engine::AudioSystem>(std::make_shared<Engine::AudioSystem>(std::move(mixer)));
        Engine::AudioSystem::Install(world, canvas);
        Engine::PlatformServices::Install(world, Engine::PlatformServiceSettings{});
        Tavlin::GameScenes::Register(world);
        Sequence sequence(harness);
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
    std::printf("{\"ok\":true,\"peak_kB\":%ld,\"steps\":%s}\n", TavlinBench::StatusKilobytes("VmHWM"),
                steps.c_str());
    return exitCode;
}
