#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Tavlin {

// The settings of one driver run, from the command line.
struct ModelDriverOptions {
    std::optional<std::string> AssetsDirectory;  // --assets: folder holding Definitions/
    std::optional<std::string> DataDirectory;    // --data-dir: where the save files go
    std::optional<double> Now;                   // --now: the clock's start (seconds since 1970)
    std::optional<std::uint64_t> Seed;           // --seed: the shared random generator
    // --skip-save-sync: saves are written without flushing them to the disk. For simulations only, which
    // write thousands of throw-away saves; a crash may lose the last ones.
    bool SkipSaveSync = false;
    bool Help = false;
};

// tavlin-model: reads one JSON object per line ({"cmd": ..., arguments by name}), runs it on the game
// model and writes JSON lines: every event as raised, {"saved": true} per save written, then the
// command's {"result": ...} or {"error": ...}.
class ModelDriver {
public:
    // Parses the flags; throws std::invalid_argument with a clear message for bad ones.
    static ModelDriverOptions ParseOptions(const std::vector<std::string>& arguments);

    // Sets the process up by the options (definitions, data directory, seed), loads the player and
    // runs every input line. Returns the process exit code.
    static int Run(const ModelDriverOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

    static const char* Usage();
};

}  // namespace Tavlin
