// Kills the model driver (tavlin-model) at random moments while it saves, again and again in one data
// directory, and checks that every restart loads the last save the driver confirmed or a later one,
// with nothing set aside as unreadable or doubtful. TAVLIN_CRASH_KILLS sets the number of kills
// (default 300; the README's long run uses 10000).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TemporaryFolder.h"

namespace {

int KillCount() {
    const char* text = std::getenv("TAVLIN_CRASH_KILLS");
    if (text == nullptr || *text == '\0')
        return 300;
    return std::max(1, std::atoi(text));
}

// One run of the driver that is killed after delay: what it printed before it died.
struct KilledRun {
    std::optional<int> LoadedCoins;  // the coins of the state it started with, if it got that far
    int ConfirmedSaves = 0;          // {"saved":true} lines after that
};

KilledRun RunAndKill(const std::filesystem::path& dataDirectory, double now, std::chrono::microseconds delay,
                     int saves) {
    int input[2];
    int output[2];
    EXPECT_EQ(pipe(input), 0);
    EXPECT_EQ(pipe(output), 0);
    const std::string nowText = std::to_string(now);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        close(input[1]);
        close(output[0]);
        execl(TAVLIN_MODEL_DRIVER, TAVLIN_MODEL_DRIVER, "--data-dir", dataDirectory.c_str(), "--now",
              nowText.c_str(), "--seed", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // Everything at once (well under a pipe's buffer); the pipe stays open so the driver never sees
    // the end of its input and is still at work, or waiting, when it is killed.
    std::string script = "{\"cmd\":\"dump\"}\n";
    for (int save = 0; save < saves; ++save)
        script += "{\"cmd\":\"DevCommandAddItem\",\"itemId\":2,\"value\":1}\n";
    EXPECT_EQ(write(input[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // The start-up (definitions, load) takes longer than the saves; the kill is timed from the end of
    // the load, so that it falls among the saves.
    std::string printed;
    char buffer[4096];
    while (printed.find("{\"save\":") == std::string::npos || printed.back() != '\n') {
        const ssize_t count = read(output[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        printed.append(buffer, static_cast<std::size_t>(count));
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(input[1]);
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(count));
    close(output[0]);

    KilledRun run;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"save\":")) {
            const nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
            if (dump.is_discarded())
                break;  // cut off by the kill
            for (const auto& item : dump["save"]["ItemInstances"]) {
                if (item["Id"] == 2)
                    run.LoadedCoins = item["Value"].get<int>();
            }
        } else if (run.LoadedCoins && line == "{\"saved\":true}") {
            ++run.ConfirmedSaves;
        }
    }
    return run;
}

TEST(SaveCrashTest, EveryRestartAfterAKillLoadsTheLastConfirmedSaveOrALaterOne) {
    const TavlinTest::TemporaryFolder folder;
    const int kills = KillCount();
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15'000);
    std::uniform_int_distribution<int> secondsBetweenRuns(0, 900);  // so that generations rotate too
    double now = 1'766'480'000;
    std::optional<int> confirmed;  // coins of the last save the driver confirmed
    int loads = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        now += secondsBetweenRuns(random);
        const KilledRun run =
            RunAndKill(folder.Path(), now, std::chrono::microseconds(delayMicroseconds(random)), 150);
        if (!run.LoadedCoins)
            continue;
        ++loads;
        if (confirmed) {
            // The save in flight at the kill may have landed; nothing older than the last confirmed one.
            EXPECT_GE(*run.LoadedCoins, *confirmed);
            EXPECT_LE(*run.LoadedCoins, *confirmed + 1);
        }
        confirmed = *run.LoadedCoins + run.ConfirmedSaves;
        if (HasFailure())
            break;
    }
    EXPECT_GT(loads, kills / 4);  // most runs got as far as loading
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename();
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".suspect-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".kept-"), std::string::npos) << name;
    }
    std::cout << "[ killed   ] " << kills << " runs, " << loads << " loads checked, last confirmed coins "
              << confirmed.value_or(0) << '\n';
}

}  // namespace
