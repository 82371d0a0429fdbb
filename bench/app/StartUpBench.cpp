// Start-up time: from process start to the first frame in which "GameScene" is the active scene and
// takes input, headless, against the bare process cost of `tavlin --help`. The goal is 60 ms.
// Beside the wall time, cpu_ms is the child's own processor time (user and system): on a busy machine
// the wall time mostly measures the wait for a core, the processor time still measures the start-up.
//
//   StartUp/ProcessHelp           spawn `tavlin --help` and wait (process, libraries, no engine)
//   StartUp/ProcessBoot           spawn `tavlin --headless --frames N`, N = the frames the boot needs plus
//                                 the first interactive one, and wait
//   StartUp/InProcessBoot         the same boot inside this process (no process start), frames counted

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/LogSink.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameScenes.h"
#include "support/GameIsUp.h"
#include "support/TemporaryFolder.h"

extern char** environ;

namespace {

// The run's data folder, made on first use and removed when the benchmark ends.
const std::filesystem::path& DataDirectory() {
    static const TavlinTest::TemporaryFolder folder("tavlin-bench");
    return folder.Path();
}

// Boots the game in this process; returns the frames run until "GameScene" is active with its screens
// awake (the next frame's input phase is the first to route taps to them).
int BootOnce() {
    Engine::RuntimeOptions options;
    options.Headless = true;
    options.DataDirectory = DataDirectory();
    Engine::Runtime runtime(options);
    Engine::World& world = runtime.GetWorld();
    Engine::DisplaySystem::Install(
        world, std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920}), false);
    Tavlin::GameScenes::Register(world);
    world.Scenes().LoadSceneAsync(Tavlin::GameScenes::AppScene);
    int frames = 0;
    while (frames < 100) {
        runtime.StepFrame(1.0 / 60.0);
        ++frames;
        if (TavlinTest::GameIsUp(world))
            break;
    }
    return frames;
}

double Milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs the binary and waits; the exit code (-1 when it could not run), the child's processor time
// added to cpuMs.
int Spawn(const std::vector<std::string>& arguments, double& cpuMs) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    cpuMs += Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ProcessHelp(benchmark::State& state) {
    double cpuMs = 0.0;
    for (auto _ : state) {
        if (Spawn({TAVLIN_GAME_BINARY, "--help"}, cpuMs) != 0)
            state.SkipWithError("tavlin --help failed");
    }
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(ProcessHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void ProcessBoot(benchmark::State& state) {
    Engine::LogSink::SetEchoToStdErr(false);
    const int frames = BootOnce() + 1;
    state.counters["frames"] = frames;
    double cpuMs = 0.0;
    for (auto _ : state) {
        if (Spawn({TAVLIN_GAME_BINARY, "--headless", "--data-dir", DataDirectory().string(), "--frames",
                   std::to_string(frames)},
                  cpuMs) != 0)
            state.SkipWithError("the headless boot failed");
    }
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(ProcessBoot)->Unit(benchmark::kMillisecond)->UseRealTime();

void InProcessBoot(benchmark::State& state) {
    Engine::LogSink::SetEchoToStdErr(false);
    int frames = 0;
    for (auto _ : state)
        frames = BootOnce();
    state.counters["frames"] = frames;
}
BENCHMARK(InProcessBoot)->Unit(benchmark::kMillisecond);

}  // namespace
