#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/CommandOutput.h"
#include "support/Patience.h"

#ifndef TAVLIN_GAME_BINARY
#error "VirtualDisplay starts the game binary: the test target defines TAVLIN_GAME_BINARY"
#endif

namespace TavlinTest {

// A virtual X server of the test's own, for the game to open its real window on: Xvfb picks a free
// display and names it once it is ready. Ready() is false when no server came up (the test skips).
class VirtualDisplay {
public:
    VirtualDisplay(const std::string& xvfb, const std::string& screen, const std::filesystem::path& log)
        : _server(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, log.string()) {
        const std::optional<std::string> number = _server.ReadLine(Patience(std::chrono::seconds(30)));
        if (number && !number->empty())
            _name = ":" + *number;
    }

    bool Ready() const { return !_name.empty(); }
    // ":N".
    const std::string& Name() const { return _name; }
    // "DISPLAY=:N ", to put before a command line that talks to the server.
    std::string Env() const { return "DISPLAY=" + _name + " "; }

    // The game binary in a window on this display (SDL's X11 video, no sound), its data in data, with
    // more environment settings (NAME=VALUE) and flags; its standard error goes to log.
    std::unique_ptr<ChildProcess> StartGame(const std::filesystem::path& data,
                                            const std::filesystem::path& log,
                                            const std::vector<std::string>& environment = {},
                                            const std::vector<std::string>& flags = {}) const {
        std::vector<std::string> command{"DISPLAY=" + _name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
        command.insert(command.end(), environment.begin(), environment.end());
        command.insert(command.end(), {TAVLIN_GAME_BINARY, "--data-dir", data.string()});
        command.insert(command.end(), flags.begin(), flags.end());
        return std::make_unique<ChildProcess>("/usr/bin/env", command, log.string());
    }

    // The id of the game's window once it shows; empty when it did not (bounded, so that a game that
    // never opens its window fails there instead of at the suite's time-out).
    std::string FindGameWindow(const std::string& xdotool) const {
        const std::string limit = std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(Patience(std::chrono::seconds(120))).count());
        std::string window = CommandOutput("timeout " + limit + " env " + Env() + xdotool +
                                           " search --sync --onlyvisible --name '^Tavlin$' 2>/dev/null")
                                 .value_or("");
        return window.substr(0, window.find('\n'));
    }

private:
    ChildProcess _server;
    std::string _name;
};

}  // namespace TavlinTest
