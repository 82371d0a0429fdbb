#pragma once

#include <filesystem>
#include <string>

namespace Tavlin {

// Moving a player's progress in and out of the data directory from the command line
// (tavlin --export-save FILE, tavlin --import-save FILE). Both take the data directory's lock and
// refuse while a game holds it, since the running game would overwrite what they write. Definitions
// must be loadable from the resource store; the data directory is DataDirectory's.
class SaveTransfer {
public:
    // Exit codes: done, failed (a file could not be read or written), refused (nothing changed).
    static constexpr int Done = 0;
    static constexpr int Failed = 1;
    static constexpr int Refused = 2;

    struct Outcome {
        int ExitCode = Done;
        // What happened, one or more lines for the player.
        std::string Message;
    };

    // Loads the current save as the game would at start (recovering from its backups the same way)
    // and writes it to file. Refused when there is no save yet, and when file is anything but a regular
    // file or a new one (a device, pipe, socket, folder or symbolic link is left as it is).
    static Outcome Export(const std::filesystem::path& file);

    // Reads file with the game's save reader; a file the game would refuse to load is refused here
    // (the current save untouched). Otherwise the current save is kept as "<save>.kept-<timestamp>"
    // and the imported progress is installed under the current player id. Doubts the reader has
    // (missing or unknown members, impossible values) are listed in the message, as loading logs them.
    static Outcome Import(const std::filesystem::path& file);

    // Imported files larger than this are refused unread (a save is a few kilobytes).
    static constexpr std::uintmax_t MaxImportBytes = 16u << 20;
};

}  // namespace Tavlin
