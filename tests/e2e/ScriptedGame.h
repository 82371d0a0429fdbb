#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildProcess.h"

namespace TavlinTest {

// The game binary in script mode, played from a test as another program would: one JSON command per
// line in, one answer per line out. The data folder outlives the process, so that a test can kill the
// game and start it again on the same save.
class ScriptedGame {
public:
    // 2025-12-23 09:33:20 UTC: a fixed start, so that timers and screenshots repeat.
    static constexpr double StartTime = 1766480000.0;

    ScriptedGame(const std::filesystem::path& dataDirectory, double now = StartTime, int seed = 1)
        : _process(std::make_unique<ChildProcess>(
              TAVLIN_GAME_BINARY,
              std::vector<std::string>{"--headless", "--script", "-", "--data-dir", dataDirectory.string(),
                                       "--now", Number(now), "--seed", std::to_string(seed)},
              (dataDirectory.parent_path() / (dataDirectory.filename().string() + "-stderr.txt")).string())) {
    }

    // The answer to one command; a missing answer (the game died or hung) throws.
    nlohmann::json Send(const nlohmann::json& command) {
        if (!_process)
            throw std::runtime_error("the game was killed");
        _process->Send(command.dump());
        const std::optional<std::string> line = _process->ReadLine(std::chrono::seconds(60));
        if (!line)
            throw std::runtime_error("the game gave no answer to " + command.dump());
        return nlohmann::json::parse(*line);
    }
    bool Ok(const nlohmann::json& command) { return Send(command).value("ok", false); }

    void Frames(int count) { Send({{"cmd", "frames"}, {"n", count}}); }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    nlohmann::json Ui() { return Send({{"cmd", "ui"}})["ui"]; }
    nlohmann::json World() { return Send({{"cmd", "world"}})["world"]; }
    nlohmann::json Save() { return Send({{"cmd", "state"}})["save"]; }
    nlohmann::json TapPath(const std::string& path) { return Send({{"cmd", "tap"}, {"path", path}}); }
    nlohmann::json TapText(const std::string& text) { return Send({{"cmd", "tap"}, {"text", text}}); }
    bool WaitText(const std::string& text, double seconds) {
        return Ok({{"cmd", "wait_text"}, {"text", text}, {"seconds", seconds}});
    }
    bool Screenshot(const std::filesystem::path& file) {
        return Ok({{"cmd", "screenshot"}, {"path", file.string()}});
    }
    // Ends the game at once, as a crash or a killed app would.
    void Kill() { _process.reset(); }

    // The visible entry of a UI object by path, or null.
    static nlohmann::json Entry(const nlohmann::json& dump, std::string_view path) {
        for (const auto& entry : dump) {
            if (entry.value("path", "") == path)
                return entry;
        }
        return nullptr;
    }

private:
    static std::string Number(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        return text;
    }

    std::unique_ptr<ChildProcess> _process;
};

}  // namespace TavlinTest
