#include "engine/runtime/Runtime.h"

#include <chrono>
#include <exception>
#include <thread>

#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/http/HttpClient.h"
#include "engine/runtime/ApplicationStateWatcher.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace Engine {

namespace {

std::shared_ptr<PreferenceStore> OpenPreferences() {
    try {
        auto opened =
            PreferenceStore::OpenOrSetAside(DataDirectory::Get() / PreferenceStore::DefaultFileName);
        if (!opened.Error.empty())
            LogSink::Write(LogKind::Error, opened.Error);
        if (opened.Store)
            return std::move(opened.Store);
    } catch (const std::exception& error) {
        LogSink::Write(LogKind::Error,
                       std::string("The data directory cannot be used for preferences: ") + error.what());
    }
    LogSink::Write(LogKind::Warning, "Preferences are kept in memory for this run only");
    return PreferenceStore::OpenInMemory();
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (_options.DataDirectory)
        DataDirectory::SetOverride(*_options.DataDirectory);
    _preferences = OpenPreferences();
    _world = std::make_unique<World>();
    _world->SetService<PreferenceStore>(_preferences);
    // Web answers are handed to their callers on the main thread, early in the frame.
    _world->AddFrameHook(FramePhase::Input, "HttpClient", [] { HttpClient::Shared().Pump(); });
    _applicationState = std::make_unique<ApplicationStateWatcher>(*_world);
    // A minimised or hidden window draws nothing; the frame's own work (clock, saves) goes on. Run
    // right after the watcher has handed the platform's news to the components.
    _world->AddFrameHook(
        FramePhase::Input, "Runtime.WindowShown",
        [this] {
            if (DisplaySystem* display = _world->GetService<DisplaySystem>())
                display->SetSuspended(_applicationState->IsPaused());
        },
        ApplicationStateWatcher::DeliveryOrder + 1);
}

Runtime::~Runtime() {
    _applicationState.reset();
    _world.reset();
    _preferences.reset();
}

namespace {

// Sleeps up to the given time, or less when input arrives; true when it ended for input. The dummy video
// driver (tests, benchmarks) has no input and only polls, so it gets a plain sleep.
bool WaitForInput(std::chrono::duration<double> longest, bool canWaitForEvents) {
    if (longest.count() <= 0.0)
        return false;
    if (!canWaitForEvents) {
        std::this_thread::sleep_for(longest);
        return false;
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(longest).count();
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<long long>(1, milliseconds))) == 1;
}

bool EventsCanWake() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) != "dummy" &&
           std::string_view(driver) != "offscreen";
}

}  // namespace

int Runtime::Run(std::string_view firstScene, std::optional<int> maxFrames) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    if (!_world->Scenes().LoadSceneAsync(firstScene, LoadSceneMode::Single))
        return 0;
    FramePacer::Rates rates;
    rates.Full = _options.TargetFrameRate > 0 ? _options.TargetFrameRate : 60.0;
    const FramePacer pacer(rates);
    const Seconds frameLength(1.0 / rates.Full);
    const bool eventsCanWake = !_options.Headless && EventsCanWake();
    auto last = Clock::now();
    auto lastInput = last;
    std::uint64_t inputSeen = 0;
    double delta = 0.0;
    int frames = 0;
    while (!QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        const auto frameStart = Clock::now();
        const std::uint64_t visualBefore = _world->ChangeVersion(WorldChange::Visual);
        const std::uint64_t decorativeBefore = _world->DecorativeMarks();
        DisplaySystem* display = _world->GetService<DisplaySystem>();
        const std::uint64_t drawnBefore = display != nullptr ? display->FramesDrawn() : 0;
        _world->StepFrame(delta);
        ++frames;
        display = _world->GetService<DisplaySystem>();
        const std::uint64_t visualMarks = _world->ChangeVersion(WorldChange::Visual) - visualBefore;
        const std::uint64_t decorativeMarks = _world->DecorativeMarks() - decorativeBefore;
        const bool drew = display != nullptr && display->FramesDrawn() != drawnBefore;
        FrameActivity activity;
        activity.Driven = visualMarks > decorativeMarks || (drew && visualMarks == 0);
        activity.Decorative = decorativeMarks > 0;
        if (display != nullptr && display->Input().EventsApplied() != inputSeen) {
            inputSeen = display->Input().EventsApplied();
            lastInput = frameStart;
        }
        WindowAttention attention;
        attention.Focused = _applicationState->IsFocused();
        attention.Hidden = _applicationState->IsPaused();
        const std::optional<double> interval =
            _options.SleepWhenIdle
                ? pacer.NextFrameInterval(activity, Seconds(frameStart - lastInput).count(), attention)
                : std::optional<double>(frameLength.count());
        const auto busy = Clock::now() - frameStart;
        bool wokenByInput = false;
        if (interval) {
            const Seconds rest = Seconds(*interval) - busy;
            // A slowed frame rate must not slow the answer to input: such waits end at the first event.
            if (Seconds(*interval) > frameLength * 1.5)
                wokenByInput = WaitForInput(rest, eventsCanWake);
            else if (rest.count() > 0)
                std::this_thread::sleep_for(rest);
        } else {
            // Idle: nothing to show until input arrives or something falls due; never longer than a
            // frame may last, so that per-frame code (a countdown shown from Update) still runs.
            const Time& time = _world->GetTime();
            double wait = time.MaximumDeltaTime();
            if (const std::optional<double> wake = _world->NextWakeTime())
                wait = std::clamp(*wake - time.UnscaledTime(), 0.0, wait);
            const Seconds longest = std::max(Seconds(wait), Seconds(frameLength - busy));
            wokenByInput = WaitForInput(longest, eventsCanWake);
        }
        const auto now = Clock::now();
        delta = Seconds(now - last).count();
        // After a quiet spell, input starts things (a tween, say) that should not jump by the time slept.
        if (wokenByInput)
            delta = std::min(delta, frameLength.count());
        last = now;
    }
    return frames;
}

}  // namespace Engine
