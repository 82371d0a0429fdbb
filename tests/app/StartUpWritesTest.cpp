#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

extern char** environ;

namespace {

// The game binary run headless on a data folder, every disk sync it makes noted by the sync
// counter library it is run with (see support/SyncCountingPreload.cpp).
class StartUpWrites : public ::testing::Test {
protected:
    // The syncs of one run, one "<call> <file>" line each. The run must end well.
    std::vector<std::string> Run() {
        const std::filesystem::path report = _reports.Path() / ("run-" + std::to_string(++_runs) + ".txt");
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            // ASAN_OPTIONS is given again below: the child reads the first of two.
            if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("TAVLIN_SYNC_REPORT=") &&
                !text.starts_with("TAVLIN_DATA_DIR=") && !text.starts_with("ASAN_OPTIONS="))
                environment.emplace_back(text);
        }
        environment.push_back(std::string("LD_PRELOAD=") + TAVLIN_SYNC_COUNTER);
        environment.push_back("TAVLIN_SYNC_REPORT=" + report.string());
        // A sanitizer build wants its runtime first among the loaded libraries; the counter holds no
        // code it checks.
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") +
                              (sanitizerOptions != nullptr ? std::string(sanitizerOptions) + ":" : "") +
                              "verify_asan_link_order=0");
        std::vector<std::string> arguments = {TAVLIN_GAME_BINARY, "--headless",   "--frames", "60",
                                              "--data-dir",       Data().string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        const std::string output = (_reports.Path() / ("output-" + std::to_string(_runs) + ".txt")).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0)
            return {};
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game ended with " << status << ": " << Text(output);
        std::vector<std::string> lines;
        std::istringstream text(Text(report));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    const std::filesystem::path& Data() const { return _data.Path(); }

    static std::string Text(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string Listed(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += "\n  " + line;
        return text;
    }

    // The one player save of the data folder (named by the device identifier).
    std::filesystem::path Save() const {
        std::string id = Text(Data() / "device-id");
        while (!id.empty() && id.back() == '\n')
            id.pop_back();
        return std::filesystem::canonical(Data()) / id;
    }

private:
    TavlinTest::TemporaryFolder _data;
    TavlinTest::TemporaryFolder _reports;
    int _runs = 0;
};

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(StartUpWrites, AFreshStartSyncsTheDiskAtMostEightTimesAndTheSaveStaysCrashSafe) {
    const std::vector<std::string> syncs = Run();
    EXPECT_LE(syncs.size(), 8u) << "the syncs of a fresh start:" << Listed(syncs);
    // The new save still goes to disk the safe way: its text and digests synced before they take
    // their names, the folder after.
    const std::string save = Save().string();
    EXPECT_TRUE(Mentions(syncs, save + ".tmp")) << Listed(syncs);
    EXPECT_TRUE(Mentions(syncs, save + ".sum.tmp")) << Listed(syncs);
    const std::string folder = std::filesystem::canonical(Data()).string();
    EXPECT_NE(std::find(syncs.begin(), syncs.end(), "fsync " + folder), syncs.end()) << Listed(syncs);
    EXPECT_TRUE(Mentions(syncs, (Data() / "device-id.tmp").string())) << Listed(syncs);
}

TEST_F(StartUpWrites, AStartWithItsSaveWritesNoSaveAndSyncsNothing) {
    Run();
    const std::filesystem::path save = Save();
    ASSERT_TRUE(std::filesystem::exists(save));
    struct stat before {};
    ASSERT_EQ(stat(save.c_str(), &before), 0);
    const std::string saved = Text(save);
    const std::string digests = Text(save.string() + ".sum");

    const std::vector<std::string> syncs = Run();
    EXPECT_TRUE(syncs.empty()) << "the syncs of a start with its save:" << Listed(syncs);
    struct stat after {};
    ASSERT_EQ(stat(save.c_str(), &after), 0);
    // Not written again: the same file (a save is renamed into place), untouched, and no backup made.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(Text(save), saved);
    EXPECT_EQ(Text(save.string() + ".sum"), digests);
    EXPECT_FALSE(std::filesystem::exists(save.string() + ".bak"));
}

}  // namespace
