// The game binary: opens the game window (or runs headless), shows the chosen scene and can write a
// screenshot of the last frame.

#include "app/DataDirectoryCheck.h"
#include "app/GameOptions.h"
#include "app/SaveTransfer.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/DataDirectoryLock.h"
#include "engine/base/HeapSettings.h"
#include "engine/base/InstalledAssets.h"
#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/MessageBox.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowFront.h"
#include "engine/render/WindowIcon.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FocusNavigator.h"
#include "engine/runtime/PerformanceOverlay.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/WindowStateKeeper.h"
#include "framework/ContextBehavior.h"
#include "framework/FileWriter.h"
#include "game/ScriptModelAccess.h"
#include "game/ScriptRunner.h"
#include "model/GameModelContext.h"
#include "presentation/screens/notices/FatalErrorScreen.h"
#include "scenes/GameScenes.h"
#include "scenes/gallery/GalleryScene.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int UsageError = 2;

// The script mode's way to the game model: whichever model context the running application has (none
// between a restart's two applications). A run that boots the game expects one; the gallery has none.
class RunningGameModel final : public Tavlin::ScriptModelAccess {
public:
    explicit RunningGameModel(bool bootsTheGame) : _bootsTheGame(bootsTheGame) {}
    Tavlin::GameModelContext* RunningModel() override {
        return Corvane::ContextBehavior<Tavlin::GameModelContext>::Context();
    }
    bool ModelExpected() override { return _bootsTheGame; }

private:
    bool _bootsTheGame;
};
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr std::string_view WindowIconImage = "SpriteAtlases/MainSpriteAtlas/dog_01DogIcon.svg";
// The menu entry's id (packaging/tavlin.desktop.in), which is also the installed icon's name.
constexpr const char* DesktopEntry = "org.tavlin.Tavlin";
// Headless runs without --frames: the scene loads in the first frame and is drawn in the next few.
constexpr int DefaultHeadlessFrames = 5;
constexpr Engine::PixelSize DefaultHeadlessScreen{1080, 1920};
constexpr Engine::PixelSize DefaultWindowSize{720, 1280};

Engine::Result<std::unique_ptr<Engine::Renderer>> MakeRenderer(const Tavlin::GameOptions& options) {
    if (options.Headless) {
        const Engine::PixelSize screen = options.Size.value_or(DefaultHeadlessScreen);
        if (options.Screenshot) {
            auto offscreen = std::make_unique<Engine::OffscreenRenderer>(screen);
            if (!offscreen->IsReady()) {
                return Engine::Failure{"the offscreen renderer could not be created"};
            }
            return std::unique_ptr<Engine::Renderer>(std::move(offscreen));
        }
        return std::unique_ptr<Engine::Renderer>(std::make_unique<Engine::NullRenderer>(screen));
    }
    // An asked-for size is taken as it is; the default shrinks to fit the screen.
    auto window = options.Size ? std::make_unique<Engine::WindowRenderer>("Tavlin", *options.Size, false)
                               : std::make_unique<Engine::WindowRenderer>("Tavlin", DefaultWindowSize);
    if (!window->IsReady()) {
        return Engine::Failure{window->LastError() + " (run with --headless to play without a window)"};
    }
    return std::unique_ptr<Engine::Renderer>(std::move(window));
}

// The local ad service and store of this run: the data directory's settings file, then the command
// line's --ads and --store over it. A failure for a flag that does not apply.
Engine::Result<void> InstallPlatformServices(Engine::World& world, const Tavlin::GameOptions& options) {
    Engine::PlatformServiceSettings settings;
    if (const Engine::Result<void> loaded = settings.Load(Engine::DataDirectory::Get()); !loaded) {
        Engine::LogSink::Write(Engine::LogKind::Warning,
                               loaded.Error() + "; those settings keep their defaults");
    }
    for (const auto& [flag, value] : options.ServiceFlags) {
        if (Engine::Result<void> applied = settings.ApplyFlag(flag, value); !applied) {
            return applied;
        }
    }
    const Engine::PlatformServices services = Engine::PlatformServices::Install(world, settings);
    if (!services.Catalogue) {
        Engine::LogSink::Write(Engine::LogKind::Error, services.Catalogue.Error());
    }
    return {};
}

// Desktop notifications with the game's icon: the installed theme's picture beside the installed
// assets, else the dog icon of the assets themselves.
Engine::DesktopNotifier& InstallNotifier(Engine::World& world) {
    Engine::DesktopNotifier& notifier = Engine::DesktopNotifier::Install(world, "Tavlin", DesktopEntry);
    std::error_code error;
    const std::filesystem::path themed = Engine::ResourceStore::Root() / ".." / "icons/hicolor/128x128/apps" /
                                         (std::string(DesktopEntry) + ".png");
    if (std::filesystem::is_regular_file(themed, error)) {
        notifier.SetIcon(std::filesystem::weakly_canonical(themed, error).string());
    } else if (const auto icon = Engine::ResourceStore::Locate(WindowIconImage)) {
        notifier.SetIcon(std::filesystem::absolute(*icon, error).string());
    }
    return notifier;
}

// The running game's lock on its data directory, which keeps --export-save and --import-save from
// rewriting the save under it, and a second copy of the game from playing on the same save (both
// would write it, and the last to write would win). False, once the player has been told (in a box
// when the game would open a window), when another game holds it.
bool HoldDataDirectory(std::unique_ptr<Engine::DataDirectoryLock>& lock, bool window) {
    try {
        const std::filesystem::path directory = Engine::DataDirectory::Get();
        Engine::DataDirectoryLock::Attempt result = Engine::DataDirectoryLock::TryAcquire(directory);
        if (result.HeldElsewhere) {
            const std::string message = "Tavlin is already running with the data folder " +
                                        directory.string() +
                                        ". Only one copy of the game can play on it at a time: switch to "
                                        "that one, or close it and start again.";
            if (window) {
                const Engine::Result<void> box =
                    Engine::MessageBox::ShowError("Tavlin is already running", message);
                if (box)
                    return false;
                Engine::LogSink::Write(Engine::LogKind::Warning,
                                       "No message box could be shown: " + box.Error());
            }
            std::cerr << "tavlin: " << message << "\n";
            return false;
        }
        if (!result.Lock)
            Engine::LogSink::Write(Engine::LogKind::Warning,
                                   "The data directory is not locked: " + result.Error);
        lock = std::move(result.Lock);
    } catch (const std::exception& error) {
        Engine::LogSink::Write(Engine::LogKind::Warning,
                               std::string("The data directory is not locked: ") + error.what());
    }
    return true;
}

int TransferSave(const Tavlin::GameOptions& options) {
    if (options.DataDirectory) {
        Engine::DataDirectory::SetOverride(*options.DataDirectory);
    }
    const Tavlin::SaveTransfer::Outcome result = options.ExportSave
                                                     ? Tavlin::SaveTransfer::Export(*options.ExportSave)
                                                     : Tavlin::SaveTransfer::Import(*options.ImportSave);
    (result.ExitCode == Tavlin::SaveTransfer::Done ? std::cout : std::cerr)
        << (result.ExitCode == Tavlin::SaveTransfer::Done ? "" : "tavlin: ") << result.Message << "\n";
    return result.ExitCode;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::ApplyHeapSettings();
    const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                                 static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    const Engine::Result<Tavlin::GameOptions> parsed = Tavlin::ParseGameOptions(arguments);
    if (!parsed) {
        std::cerr << "tavlin: " << parsed.Error() << "\n\n" << Tavlin::GameOptionsUsage();
        return UsageError;
    }
    const Tavlin::GameOptions& options = *parsed;
    if (options.ShowHelp) {
        std::cout << "Tavlin " << TAVLIN_VERSION << "\n" << Tavlin::GameOptionsUsage();
        return 0;
    }
    if (options.AssetsDirectory) {
        Engine::ResourceStore::SetRoot(*options.AssetsDirectory);
    } else if (const auto installed = Engine::InstalledAssets::Find(
                   Engine::InstalledAssets::RunningExecutable(), TAVLIN_INSTALLED_ASSETS)) {
        // An installed game reads the assets of its own prefix; a build tree keeps the build's folder.
        Engine::ResourceStore::SetRoot(*installed);
    }
    if (options.ExportSave || options.ImportSave) {
        return TransferSave(options);
    }
    // No scene asked for: the game boots from its first scene.
    const std::string scene =
        options.Scene.empty() ? std::string(Tavlin::GameScenes::AppScene) : options.Scene;
    if (options.Script) {
        Tavlin::ScriptOptions script;
        script.Input = *options.Script;
        script.DataDirectory = options.DataDirectory;
        script.Now = options.Now;
        script.Seed = options.Seed;
        script.ScreenSize = options.Size;
        if (options.DataDirectory) {
            Engine::DataDirectory::SetOverride(*options.DataDirectory);
        }
        std::unique_ptr<Engine::DataDirectoryLock> lock;
        if (!HoldDataDirectory(lock, false))
            return 1;
        const bool gallery = scene == Tavlin::GalleryScene::Name;
        const bool bootsTheGame = scene == Tavlin::GameScenes::AppScene;
        const Tavlin::ScriptGame game{
            [gallery, bootsTheGame, &options](Engine::World& world) {
                Engine::AudioSystem& audio = Engine::AudioSystem::Install(world, true);
                if (gallery) {
                    audio.Clips().LoadFolder("AudioClips");
                }
                // The flags were checked with the command line; a bad one cannot reach here.
                (void)InstallPlatformServices(world, options);
                Tavlin::GameScenes::Register(world);
                world.SetService<Tavlin::ScriptModelAccess>(std::make_shared<RunningGameModel>(bootsTheGame));
                Engine::PerformanceOverlay::Install(world);
                Engine::FocusNavigator::Install(world);
                InstallNotifier(world);
            },
            scene};
        return Tavlin::ScriptRunner::RunGame(script, game, std::cout, std::cerr);
    }

    // As the script mode does: an unusable data folder is named before anything tries to write there.
    if (const Engine::Result<void> prepared = Tavlin::PrepareDataDirectory(options.DataDirectory);
        !prepared) {
        std::cerr << "tavlin: the data directory cannot be used: " << prepared.Error() << "\n";
        return 1;
    }
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Headless = options.Headless;
    runtimeOptions.DataDirectory = options.DataDirectory;
    if (options.FrameRate)
        runtimeOptions.TargetFrameRate = *options.FrameRate;
    // Before the runtime opens the preferences: a second copy of the game touches nothing.
    if (options.DataDirectory)
        Engine::DataDirectory::SetOverride(*options.DataDirectory);
    std::unique_ptr<Engine::DataDirectoryLock> lock;
    if (!HoldDataDirectory(lock, !options.Headless))
        return 1;
    Engine::Runtime runtime(runtimeOptions);
    Engine::World& world = runtime.GetWorld();
    Engine::AudioSystem& audio = Engine::AudioSystem::Install(world, options.Headless);
    if (options.Scene == Tavlin::GalleryScene::Name) {
        audio.Clips().LoadFolder("AudioClips");  // the gallery plays them by name; the game reads them on use
    }

    // This run's log goes to log.txt in the data directory as well (the error screen points at it).
    std::unique_ptr<Corvane::FileWriter> logFile;
    try {
        logFile = std::make_unique<Corvane::FileWriter>(Corvane::LogLevel::Debug);
    } catch (const std::exception& error) {
        std::cerr << "tavlin: the log file cannot be written (" << error.what()
                  << "); logging to stderr only\n";
    }
    Engine::LogSink::Write(Engine::LogKind::Log, "Assets: " + Engine::ResourceStore::Root().string());

    if (const Engine::Result<void> services = InstallPlatformServices(world, options); !services) {
        std::cerr << "tavlin: " << services.Error() << "\n";
        return UsageError;
    }

    Tavlin::GameScenes::Register(world);
    if (!world.Scenes().IsRegistered(scene)) {
        std::cerr << "tavlin: unknown scene '" << scene << "' (known: " << Tavlin::GameScenes::AppScene
                  << ", " << Tavlin::GalleryScene::Name << ")\n";
        return UsageError;
    }

    Engine::Result<std::unique_ptr<Engine::Renderer>> made = MakeRenderer(options);
    if (!made) {
        std::cerr << "tavlin: " << made.Error() << "\n";
        return 1;
    }
    std::unique_ptr<Engine::Renderer> renderer = std::move(made).Value();
    SDL_Window* window = nullptr;
    if (auto* windowRenderer = dynamic_cast<Engine::WindowRenderer*>(renderer.get())) {
        window = windowRenderer->Window();
    }
    Engine::DisplaySystem& display =
        Engine::DisplaySystem::Install(world, std::move(renderer), !options.Headless);
    Engine::PerformanceOverlay::Install(world);  // F3 shows it, in the game and the gallery
    Engine::FocusNavigator::Install(world);      // keyboard and gamepad play
    Engine::DesktopNotifier& notifier = InstallNotifier(world);
    // The window comes back where the player left it, with the game's icon.
    std::unique_ptr<Engine::WindowStateKeeper> windowState;
    if (window != nullptr) {
        if (const Engine::Result<void> icon = Engine::WindowIcon::Apply(*window, WindowIconImage, 128);
            !icon) {
            Engine::LogSink::Write(Engine::LogKind::Warning, "No window icon: " + icon.Error());
        }
        // A click on one of the game's notifications brings its window to the front.
        notifier.SetActivationHandler([window] { Engine::BringWindowToFront(*window); });
        windowState = std::make_unique<Engine::WindowStateKeeper>(world, *window, runtime.Preferences(),
                                                                  display.Input(), options.Size);
    }
    // Closing the window quits through the display's event pump; Escape leaves the gallery too.
    if (scene == Tavlin::GalleryScene::Name) {
        world.AddFrameHook(
            Engine::FramePhase::Input, "Escape leaves the gallery",
            [&] {
                if (display.Input().BackPressed()) {
                    runtime.RequestQuit();
                }
            },
            100);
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

    // A start that failed shows the error screen; the run still counts as failed.
    const bool startFailed =
        world.FindObject(std::string("/") + Tavlin::FatalErrorScreen::ObjectName) != nullptr;

    if (options.DumpUi) {
        display.Ui().UpdateLayout();
        std::cout << display.Ui().DumpTree();
    }
    if (options.Screenshot) {
        if (const Engine::Result<void> shot = display.SaveScreenshot(*options.Screenshot); !shot) {
            std::cerr << "tavlin: screenshot failed: " << shot.Error() << "\n";
            return 1;
        }
        if (!options.Headless) {
            runtime.StepFrame(FrameSeconds);  // the window writes it at the end of this frame
        }
        std::cout << "Screenshot written to " << options.Screenshot->string() << "\n";
    }
    return startFailed ? 1 : 0;
}
