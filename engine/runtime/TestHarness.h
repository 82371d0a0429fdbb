#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

// Drives a headless engine from a test: its own data directory, a wall clock that moves only with the
// frames it steps, scenes registered and loaded, objects looked up by path. While a harness lives it
// owns the process-wide wall clock, frame counter and data-directory override; it restores them when
// it ends. One harness at a time.
class TestHarness {
public:
    // The wall-clock time a harness starts at: 2023-11-14 22:13:20 UTC.
    static constexpr double DefaultStartTime = 1'700'000'000.0;
    static constexpr double DefaultFrameTime = 1.0 / 60.0;

    // With an empty path the harness makes a fresh temporary data directory and removes it at the end;
    // a given directory is used and kept (a test that restarts the engine passes the same one twice).
    explicit TestHarness(std::filesystem::path dataDirectory = {});
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    Runtime& GetRuntime() { return *_runtime; }
    World& GetWorld() { return _runtime->GetWorld(); }
    SceneManager& Scenes() { return GetWorld().Scenes(); }
    PreferenceStore& Preferences() { return _runtime->Preferences(); }
    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }

    void RegisterScene(std::string name, SceneManager::Builder builder);
    // Requests the load and steps frames until it has completed (at most a few frames).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    // Steps frames of equal length; the wall clock advances with each.
    void Step(int frames = 1, double frameSeconds = DefaultFrameTime);
    // Steps frames until at least the given game time has passed.
    void AdvanceTime(double seconds, double frameSeconds = DefaultFrameTime);

    double WallClockNow() const;
    void SetWallClock(double secondsSince1970);

    // An object by path ("/Root/Child"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // The same, failing the test with std::runtime_error when missing.
    SceneObject& Get(std::string_view path) const;
    // The first component of type T on the object at the path, or nullptr.
    template <typename T>
    T* FindComponent(std::string_view path) const {
        SceneObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

private:
    struct ClockState;

    std::filesystem::path _dataDirectory;
    bool _ownsDataDirectory = false;
    std::shared_ptr<ClockState> _clock;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
