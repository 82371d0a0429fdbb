#include "engine/runtime/TestHarness.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/base/DataDirectory.h"
#include "engine/base/FrameCounter.h"
#include "engine/base/WallClock.h"

namespace Engine {

struct TestHarness::ClockState {
    double Now = DefaultStartTime;
};

namespace {

std::filesystem::path MakeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-harness-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("The test harness cannot create a temporary data directory");
    }
    return pattern;
}

}  // namespace

TestHarness::TestHarness(std::filesystem::path dataDirectory) : _clock(std::make_shared<ClockState>()) {
    if (dataDirectory.empty()) {
        _dataDirectory = MakeTemporaryDirectory();
        _ownsDataDirectory = true;
    } else {
        _dataDirectory = std::move(dataDirectory);
    }
    WallClock::SetSource([clock = _clock] { return clock->Now; });
    FrameCounter::Reset();
    RuntimeOptions options;
    options.Headless = true;
    options.DataDirectory = _dataDirectory;
    _runtime = std::make_unique<Runtime>(options);
}

TestHarness::~TestHarness() {
    _runtime.reset();
    WallClock::ResetToSystem();
    FrameCounter::Reset();
    Engine::DataDirectory::SetOverride(std::nullopt);
    if (_ownsDataDirectory) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataDirectory, ignored);
    }
}

void TestHarness::RegisterScene(std::string name, SceneManager::Builder builder) {
    Scenes().RegisterScene(std::move(name), std::move(builder));
}

void TestHarness::LoadScene(std::string_view name, LoadSceneMode mode) {
    const auto operation = Scenes().LoadSceneAsync(name, mode);
    if (!operation)
        throw std::runtime_error("Scene \"" + std::string(name) + "\" is not registered");
    for (int i = 0; i < 4 && !operation->IsDone(); ++i)
        Step();
    if (!operation->IsDone())
        throw std::runtime_error("Scene \"" + std::string(name) + "\" did not finish loading");
}

void TestHarness::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        _clock->Now += frameSeconds;
        _runtime->StepFrame(frameSeconds);
    }
}

void TestHarness::AdvanceTime(double seconds, double frameSeconds) {
    const Time& time = GetWorld().GetTime();
    const double end = time.GameTime() + seconds;
    // The frame length is cut by MaximumDeltaTime, so count game time rather than frames; the bound keeps
    // a zero time scale from stepping forever.
    const double perFrame =
        std::max(1e-6, std::min(frameSeconds, static_cast<double>(time.MaximumDeltaTime())));
    const auto bound = static_cast<long>(seconds / perFrame) + 2;
    for (long i = 0; i < bound && time.GameTime() < end - 1e-9; ++i)
        Step(1, frameSeconds);
}

double TestHarness::WallClockNow() const {
    return _clock->Now;
}

void TestHarness::SetWallClock(double secondsSince1970) {
    _clock->Now = secondsSince1970;
}

SceneObject* TestHarness::Find(std::string_view path) const {
    return _runtime->GetWorld().FindObject(path);
}

SceneObject& TestHarness::Get(std::string_view path) const {
    SceneObject* found = Find(path);
    if (found == nullptr)
        throw std::runtime_error("No object at \"" + std::string(path) + "\"");
    return *found;
}

}  // namespace Engine
