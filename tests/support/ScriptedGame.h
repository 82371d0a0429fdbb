#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#ifndef TAVLIN_GAME_BINARY
#error "ScriptedGame runs the game binary: the test target defines TAVLIN_GAME_BINARY"
#endif

namespace TavlinTest {

// The game binary in script mode on pipes, with its data below a test folder ("data", standard error
// in "stderr.txt"), started at a fixed time and seed; each command is answered by one JSON line.
class ScriptedGame {
public:
    using Json = nlohmann::json;

    explicit ScriptedGame(const TemporaryFolder& folder, const std::vector<std::string>& extraArguments = {})
        : _folder(folder.Path()),
          _game(TAVLIN_GAME_BINARY, Arguments(folder, extraArguments),
                (folder.Path() / "stderr.txt").string()) {}

    // The common start: headless, script on standard input, the folder's data directory, a fixed
    // clock and seed; extra arguments follow.
    static std::vector<std::string> Arguments(const TemporaryFolder& folder,
                                              const std::vector<std::string>& extraArguments) {
        // A game that ended early fails the test instead of killing it.
        std::signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> arguments{
            "--headless", "--script",   "-",      "--data-dir", DataDir(folder).string(),
            "--now",      "1766480000", "--seed", "1"};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }
    static std::filesystem::path DataDir(const TemporaryFolder& folder) { return folder.Path() / "data"; }

    // Sends one command and reads its answer; a null value when the game gave none.
    Json Ask(const std::string& command) {
        _game.Send(command);
        const std::optional<std::string> line = _game.ReadLine();
        if (!line) {
            ADD_FAILURE() << "no answer to " << command << "; the game's errors:\n" << Errors();
            return Json();
        }
        return Json::parse(*line, nullptr, false);
    }
    Json Ask(const char* command) { return Ask(std::string(command)); }
    Json Ask(const Json& command) { return Ask(command.dump()); }
    // Asks and fails the test unless the answer is ok.
    Json Do(const Json& command) {
        Json answer = Ask(command);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << command << " -> " << answer;
        return answer;
    }
    Json Model(const Json& line) { return Do({{"cmd", "model"}, {"line", line}}); }
    // The player's save as the game holds it.
    Json Save() { return Do({{"cmd", "state"}})["save"]; }

    // What the game wrote to standard error so far.
    std::string Errors() const {
        std::ifstream in(_folder / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ChildProcess& Process() { return _game; }

private:
    std::filesystem::path _folder;
    ChildProcess _game;
};

}  // namespace TavlinTest
