#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/core/MathVector.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneProbe.h"

namespace Engine {

class DisplaySystem;
class InputDriver;

// How a checked tap went: the path of the object that took the press (empty for none), or a failure
// saying why it was not made.
using TapResult = Result<std::string>;

// Drives a headless engine from a test: its own data directory, a wall clock that moves only with the
// frames it steps, scenes registered and loaded, objects looked up by path. While a harness lives it
// owns the process-wide wall clock, frame counter and data-directory override; it restores them when
// it ends. One harness at a time.
//
// Input goes through the engine's own path: a tap is a press and a release one frame apart, injected
// as touches and routed by the display's pointer router. The checked taps look first at what would
// take the press and refuse, naming it, when something else covers the target or the target does not
// take taps. The display is installed on first use (unless the test installed one) with a screen that
// draws only when a screenshot is asked for.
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

    // Steps frames of at most maxFrameSeconds, the last one shortened, until exactly seconds have run.
    void RunFor(double seconds, double maxFrameSeconds = 0.1);
    // Steps frames until the condition holds (checked before each frame) or seconds of game time have
    // passed; whether it held.
    bool WaitUntil(const std::function<bool()>& condition, double seconds,
                   double frameSeconds = DefaultFrameTime);
    // Waits until a label showing exactly text is visible.
    bool WaitForText(std::string_view text, double seconds);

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

    // --- screen and input ---
    // The world's display system, installed now (1080 x 1920, drawn on demand) when it has none.
    DisplaySystem& Display();
    // The finger and keyboard for raw gestures (unchecked), bound to Step.
    InputDriver& Input();
    // What the player sees now.
    SceneProbe Probe();

    // A visible label by its exact text, optionally below the object at under and by index among
    // equal texts in drawing order.
    TapResult TapText(std::string_view text, std::string_view under = {}, int index = 0);
    // A visible UI object or world object by its path.
    TapResult TapPath(std::string_view path);
    // The first visible world object of that name.
    TapResult TapWorld(std::string_view name);
    TapResult TapObject(SceneObject& target);
    // A tap at a pixel (origin bottom-left) with no target to check; Hit is whatever took it (may be empty).
    TapResult TapAt(const Vector2& pixels);
    // Taps from now on press and release within one frame (a quick click) instead of one frame apart;
    // such a tap names the object under the point as its hit, checked before the frame.
    void SetQuickTaps(bool quick) { _quickTaps = quick; }
    bool QuickTaps() const { return _quickTaps; }
    // Writes what the screen shows now as PNG (one frame is drawn for it). The parent folder must exist.
    Result<void> Screenshot(const std::filesystem::path& file);

private:
    struct ClockState;

    TapResult TapUiObject(SceneObject& target, const VisibleUiObject& visible);
    TapResult TapWorldObject(const VisibleWorldObject& visible);
    // Press and release at a pixel. With a target, a press that reached something else after all
    // (the frame moved things) is cancelled instead of released, and the tap fails naming it.
    TapResult PressAndRelease(const Vector2& pixels, SceneObject* target = nullptr);

    std::filesystem::path _dataDirectory;
    bool _ownsDataDirectory = false;
    bool _quickTaps = false;
    std::shared_ptr<ClockState> _clock;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<InputDriver> _input;
};

}  // namespace Engine
