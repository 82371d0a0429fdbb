#include "engine/runtime/Runtime.h"

#include <chrono>
#include <exception>
#include <thread>

#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/http/HttpClient.h"
#include "engine/runtime/ApplicationStateWatcher.h"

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
}

Runtime::~Runtime() {
    _applicationState.reset();
    _world.reset();
    _preferences.reset();
}

int Runtime::Run(std::string_view firstScene, std::optional<int> maxFrames) {
    using Clock = std::chrono::steady_clock;
    if (!_world->Scenes().LoadSceneAsync(firstScene, LoadSceneMode::Single))
        return 0;
    const auto frameLength =
        std::chrono::duration<double>(1.0 / (_options.TargetFrameRate > 0 ? _options.TargetFrameRate : 60.0));
    auto last = Clock::now();
    double delta = 0.0;
    int frames = 0;
    while (!QuitRequested() && (!maxFrames || frames < *maxFrames)) {
        const auto frameStart = Clock::now();
        _world->StepFrame(delta);
        ++frames;
        const auto busy = Clock::now() - frameStart;
        if (busy < frameLength)
            std::this_thread::sleep_for(frameLength - busy);
        const auto now = Clock::now();
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    return frames;
}

}  // namespace Engine
