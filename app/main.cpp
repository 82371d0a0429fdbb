// The game binary: opens the game window (or runs headless), shows the chosen scene and can write a
// screenshot of the last frame.

#include "app/ScriptRunner.h"
#include "definitions/DefinitionLoadError.h"
#include "definitions/DefinitionsChecker.h"
#include "definitions/GameDefinitions.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/World.h"
#include "engine/render/DisplaySystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/gallery/GalleryScene.h"
#include "scenes/gallery/GameOptions.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;
constexpr double FrameSeconds = 1.0 / 60.0;
// Headless runs without --frames: the scene loads in the first frame and is drawn in the next few.
constexpr int DefaultHeadlessFrames = 5;

std::unique_ptr<Engine::Renderer> MakeRenderer(const Tavlin::GameOptions& options, std::string& error) {
    if (options.Headless) {
        if (options.Screenshot) {
            auto offscreen = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
            if (!offscreen->IsReady()) {
                error = "the offscreen renderer could not be created";
                return nullptr;
            }
            return offscreen;
        }
        return std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920});
    }
    auto window = std::make_unique<Engine::WindowRenderer>("Tavlin", Engine::PixelSize{720, 1280});
    if (!window->IsReady()) {
        error = window->LastError() + " (run with --headless to play without a window)";
        return nullptr;
    }
    return window;
}

// Loads the game's definition tables and checks them. The game refuses to start on data that fails the
// checker: every message goes to stderr and the result is false.
bool LoadDefinitions() {
    const std::filesystem::path folder = Engine::ResourceStore::Root() / "Definitions";
    try {
        Tavlin::GameDefinitions::Singleton().LoadFromResources();
    } catch (const Tavlin::DefinitionLoadError& error) {
        std::cerr << "tavlin: the game definitions cannot be loaded: " << error.what() << "\n";
        // The checker reads the folder itself and lists whatever else is wrong there.
        for (const Tavlin::DefinitionProblem& problem : Tavlin::DefinitionsChecker::Check(folder)) {
            std::cerr << "tavlin: " << problem.ToString() << "\n";
        }
        return false;
    }
    const std::vector<Tavlin::DefinitionProblem> problems =
        Tavlin::DefinitionsChecker::Check(Tavlin::GameDefinitions::Singleton());
    if (!problems.empty()) {
        std::cerr << "tavlin: the game definitions in " << folder.string() << " fail the checker:\n";
        for (const Tavlin::DefinitionProblem& problem : problems) {
            std::cerr << "tavlin: " << problem.ToString() << "\n";
        }
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const Tavlin::GameOptionsResult parsed = Tavlin::ParseGameOptions(arguments);
    if (!parsed.Options) {
        std::cerr << "tavlin: " << parsed.Error << "\n\n" << Tavlin::GameOptionsUsage();
        return UsageError;
    }
    const Tavlin::GameOptions& options = *parsed.Options;
    if (options.ShowHelp) {
        std::cout << "Tavlin " << TAVLIN_VERSION << "\n" << Tavlin::GameOptionsUsage();
        return 0;
    }
    if (options.AssetsDirectory) {
        Engine::ResourceStore::SetRoot(*options.AssetsDirectory);
    }
    if (!LoadDefinitions()) {
        return 1;
    }

    // Until the game's start-up flow is wired in, the gallery is what the binary shows.
    const std::string scene = options.Scene.empty() ? std::string(Tavlin::GalleryScene::Name) : options.Scene;
    if (options.Script) {
        Tavlin::ScriptOptions script;
        script.Input = *options.Script;
        script.DataDirectory = options.DataDirectory;
        script.Now = options.Now;
        script.Seed = options.Seed;
        const Tavlin::ScriptGame game{
            [](Engine::World& world) {
                Engine::AudioSystem::Install(world, true).Clips().LoadFolder("AudioClips");
                Tavlin::GalleryScene::Register(world.Scenes());
            },
            scene};
        return Tavlin::ScriptRunner::RunGame(script, game, std::cout, std::cerr);
    }

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Headless = options.Headless;
    runtimeOptions.DataDirectory = options.DataDirectory;
    Engine::Runtime runtime(runtimeOptions);
    Engine::World& world = runtime.GetWorld();
    Engine::AudioSystem::Install(world, options.Headless).Clips().LoadFolder("AudioClips");

    Tavlin::GalleryScene::Register(world.Scenes());
    if (!world.Scenes().IsRegistered(scene)) {
        std::cerr << "tavlin: unknown scene '" << scene << "' (known: " << Tavlin::GalleryScene::Name << ")\n";
        return UsageError;
    }

    std::string error;
    std::unique_ptr<Engine::Renderer> renderer = MakeRenderer(options, error);
    if (!renderer) {
        std::cerr << "tavlin: " << error << "\n";
        return 1;
    }
    Engine::DisplaySystem& display = Engine::DisplaySystem::Install(world, std::move(renderer), !options.Headless);
    // Closing the window quits through the display's event pump; Escape leaves the gallery too.
    if (scene == Tavlin::GalleryScene::Name) {
        world.AddFrameHook(Engine::FramePhase::Input, "Escape leaves the gallery", [&] {
            if (display.Input().BackPressed()) {
                runtime.RequestQuit();
            }
        }, 100);
    }

    if (options.Headless) {
        world.Scenes().LoadSceneAsync(scene);
        const int frames = options.Frames.value_or(DefaultHeadlessFrames);
        for (int i = 0; i < frames && !runtime.QuitRequested(); ++i) {
            runtime.StepFrame(FrameSeconds);
        }
    } else {
        runtime.Run(scene, options.Frames);
    }

    if (options.DumpUi) {
        display.Ui().UpdateLayout();
        std::cout << display.Ui().DumpTree();
    }
    if (options.Screenshot) {
        if (!display.SaveScreenshot(*options.Screenshot, &error)) {
            std::cerr << "tavlin: screenshot failed: " << error << "\n";
            return 1;
        }
        if (!options.Headless) {
            runtime.StepFrame(FrameSeconds);  // the window writes it at the end of this frame
        }
        std::cout << "Screenshot written to " << options.Screenshot->string() << "\n";
    }
    return 0;
}
