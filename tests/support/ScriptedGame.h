#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#ifndef TAVLIN_GAME_BINARY
#error "ScriptedGame runs the game binary: the test target defines TAVLIN_GAME_BINARY"
#endif

namespace TavlinTest {

// The game binary in script mode, played from a test as another program would: one JSON command per
// line in, one answer per line out. It starts headless at a fixed time and seed; its standard error
// goes to "<data directory>-stderr.txt". The data folder outlives the process, so that a test can kill
// the game and start it again on the same save.
class ScriptedGame {
public:
    using Json = nlohmann::json;

    // 2025-12-23 09:33:20 UTC: a fixed start, so that timers and screenshots repeat.
    static constexpr double StartTime = 1766480000.0;

    ScriptedGame(const std::filesystem::path& dataDirectory, double now = StartTime, int seed = 1,
                 const std::vector<std::string>& extraArguments = {})
        : _errors(dataDirectory.parent_path() / (dataDirectory.filename().string() + "-stderr.txt")),
          _process(std::make_unique<ChildProcess>(
              TAVLIN_GAME_BINARY, Arguments(dataDirectory, now, seed, extraArguments), _errors.string())) {}
    // The game on the data directory "data" of a test folder.
    explicit ScriptedGame(const TemporaryFolder& folder, const std::vector<std::string>& extraArguments = {})
        : ScriptedGame(DataDir(folder), StartTime, 1, extraArguments) {}

    static std::filesystem::path DataDir(const TemporaryFolder& folder) { return folder.Path() / "data"; }

    // The answer to one command; a missing answer (the game died or hung) throws.
    Json Send(const Json& command) {
        if (!_process)
            throw std::runtime_error("the game was killed");
        _process->Send(command.dump());
        const std::optional<std::string> line = _process->ReadLine();
        if (!line)
            throw std::runtime_error("the game gave no answer to " + command.dump());
        return Json::parse(*line);
    }
    bool Ok(const Json& command) { return Send(command).value("ok", false); }

    // The answer to one command; a missing answer fails the test (with the game's errors) and gives null.
    Json Ask(const std::string& command) {
        if (!_process) {
            ADD_FAILURE() << "the game was killed before " << command;
            return Json();
        }
        _process->Send(command);
        const std::optional<std::string> line = _process->ReadLine();
        if (!line) {
            ADD_FAILURE() << "no answer to " << command << "; the game's errors:\n" << Errors();
            return Json();
        }
        Json answer = Json::parse(*line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << "not one JSON line: " << *line;
        return answer;
    }
    Json Ask(const char* command) { return Ask(std::string(command)); }
    Json Ask(const Json& command) { return Ask(command.dump()); }
    // Asks and fails the test unless the answer is ok.
    Json Do(const Json& command) {
        Json answer = Ask(command);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << command << " -> " << answer;
        return answer;
    }

    void Frames(int count) { Send({{"cmd", "frames"}, {"n", count}}); }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json Ui() { return Send({{"cmd", "ui"}})["ui"]; }
    Json World() { return Send({{"cmd", "world"}})["world"]; }
    // The player's save as the game holds it.
    Json Save() { return Do({{"cmd", "state"}})["save"]; }
    Json Model(const Json& line) { return Do({{"cmd", "model"}, {"line", line}}); }
    Json TapPath(const std::string& path) { return Send({{"cmd", "tap"}, {"path", path}}); }
    Json TapText(const std::string& text) { return Send({{"cmd", "tap"}, {"text", text}}); }
    bool WaitText(const std::string& text, double seconds) {
        return Ok({{"cmd", "wait_text"}, {"text", text}, {"seconds", seconds}});
    }
    bool Screenshot(const std::filesystem::path& file) {
        return Ok({{"cmd", "screenshot"}, {"path", file.string()}});
    }
    // Ends the game at once, as a crash or a killed app would.
    void Kill() { _process.reset(); }
    // The running game's process (its input, output and exit); only before Kill.
    ChildProcess& Process() { return *_process; }

    // What the game wrote to standard error so far.
    std::string Errors() const {
        std::ifstream in(_errors);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The visible entry of a UI object by path, or null.
    static Json Entry(const Json& dump, std::string_view path) {
        for (const auto& entry : dump) {
            if (entry.value("path", "") == path)
                return entry;
        }
        return nullptr;
    }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& dataDirectory, double now,
                                              int seed, const std::vector<std::string>& extraArguments) {
        // A game that ended early fails the test instead of killing it.
        std::signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> arguments{"--headless",           "--script", "-",         "--data-dir",
                                           dataDirectory.string(), "--now",    Number(now), "--seed",
                                           std::to_string(seed)};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }
    static std::string Number(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        return text;
    }

    std::filesystem::path _errors;
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace TavlinTest
