#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/World.h"

namespace Engine {

class ApplicationStateWatcher;
class PreferenceStore;

// How the engine is started.
struct RuntimeOptions {
    // No window and no audio device: renderers and audio pick their null or offscreen backends.
    bool Headless = true;
    // The data directory from the command line (else DataDirectory's own choice).
    std::optional<std::filesystem::path> DataDirectory;
    // The frame cap: frames per second that Run aims for while things move (the window renderer also
    // waits for the display's refresh).
    double TargetFrameRate = 60.0;
    // When a frame changed nothing visible, Run sleeps until the next input event or the next due time
    // (a routine's wait, a delayed destroy, World::RequestWakeAt), at most Time's maximum frame length,
    // instead of running the next frame at the cap.
    bool SleepWhenIdle = true;
};

// The engine object: the world with its frame loop, the preference store of the data directory, and
// the real-time loop of a running game. Subsystems (renderer, input, audio, tweens) plug in as world
// services and frame hooks; they read IsHeadless to choose their backends.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    // The world goes first (its objects' OnDestroy may still use the preference store).
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& GetWorld() { return *_world; }
    // Also registered as the world's PreferenceStore service. When the file is damaged it is moved
    // aside and the error logged; when the data directory is unusable the store lives in memory.
    PreferenceStore& Preferences() { return *_preferences; }
    bool IsHeadless() const { return _options.Headless; }
    // Hands the platform's focus and pause changes to the components' hooks.
    ApplicationStateWatcher& ApplicationState() { return *_applicationState; }

    // One frame of the given length.
    void StepFrame(double deltaSeconds) { _world->StepFrame(deltaSeconds); }
    // Loads the first scene and runs frames in real time until a quit is requested (here or on the
    // world) or maxFrames have run. Returns the number of frames run. While nothing changes it sleeps
    // (see RuntimeOptions::SleepWhenIdle).
    int Run(std::string_view firstScene, std::optional<int> maxFrames = std::nullopt);
    void RequestQuit() { _world->RequestQuit(); }
    bool QuitRequested() const { return _world->QuitRequested(); }

private:
    RuntimeOptions _options;
    std::shared_ptr<PreferenceStore> _preferences;
    std::unique_ptr<World> _world;
    std::unique_ptr<ApplicationStateWatcher> _applicationState;
};

}  // namespace Engine
