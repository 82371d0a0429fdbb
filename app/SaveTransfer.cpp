/*
 * Copies a player's progress between the game's own save and a file named by the player, and
 * reports the result as an exit code with a text. Export and Import both go through Prepare, which
 * takes the data directory's lock and loads the definitions, and both hold that lock until they
 * return. Export then loads the current save and writes its serialized form to the file. Import
 * reads and parses the file first, gives the current save a second name, and only then writes the
 * new one in its place.
 */
#include "app/SaveTransfer.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "definitions/DefinitionLoadError.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/AtomicFileWrite.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/DataDirectoryLock.h"
#include "engine/base/OutputFile.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "model/PlayerSessionJson.h"
#include "model/SaveFileStore.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

namespace {

using Outcome = SaveTransfer::Outcome;

// The lock, the definitions and the data directory every transfer needs; an early result when one of
// them is missing.
struct Preconditions {
    // Owned here so that the lock lasts as long as this object: Export and Import keep it in a
    // local variable until they return.
    std::unique_ptr<Engine::DataDirectoryLock> Lock;
    // When set, the caller returns it as its own outcome and goes no further. Lock may be held at
    // the same time, if only the definitions failed to load.
    std::optional<Outcome> Stop;
};

// action completes the refusal text: "import a save" gives "cannot import a save while ...; quit
// the game first".
Preconditions Prepare(std::string_view action) {
    Preconditions prepared;
    std::filesystem::path directory;
    try {
        directory = Engine::DataDirectory::Get();
    } catch (const std::exception& error) {
        prepared.Stop =
            Outcome{SaveTransfer::Failed, std::string("the data directory cannot be used: ") + error.what()};
        return prepared;
    }
    Engine::DataDirectoryLock::Attempt lock = Engine::DataDirectoryLock::TryAcquire(directory);
    // Tested before the null check below, so that a directory in use ends as Refused (exit code
    // 2), while a lock that fails for another reason ends as Failed (1).
    if (lock.HeldElsewhere) {
        prepared.Stop = Outcome{SaveTransfer::Refused, "cannot " + std::string(action) + " while " +
                                                           lock.Error + "; quit the game first"};
        return prepared;
    }
    if (!lock.Lock) {
        prepared.Stop = Outcome{SaveTransfer::Failed, lock.Error};
        return prepared;
    }
    prepared.Lock = std::move(lock.Lock);
    try {
        GameDefinitions::Singleton().LoadFromResources();
    } catch (const std::exception& error) {
        prepared.Stop = Outcome{SaveTransfer::Failed,
                                std::string("the game definitions cannot be loaded: ") + error.what()};
    }
    return prepared;
}

long long WholeSeconds() {
    return static_cast<long long>(std::floor(TimeUtils::CurrentTimestamp()));
}

// "<save>.kept-<timestamp>", with a counter when that name is taken.
std::filesystem::path KeptName(Engine::FileOperations& operations, const std::filesystem::path& savePath,
                               long long now) {
    // Two imports within one second would get the same name, and an older kept save must not be
    // replaced. With now = 1700000000 the names tried end in ".kept-1700000000", then
    // ".kept-1700000000-1", then "-2", until one is free.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path name = savePath;
        name += ".kept-" + std::to_string(now) + (attempt > 0 ? "-" + std::to_string(attempt) : "");
        if (!operations.Exists(name))
            return name;
    }
}

Engine::Result<std::string> ReadImport(const std::filesystem::path& file) {
    std::error_code code;
    // With an error code passed in, a path that is missing or cannot be examined gives false
    // instead of throwing, so it ends as a failure text just as a folder does.
    if (!std::filesystem::is_regular_file(file, code))
        return Engine::Failure{"no such file: " + file.string()};
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    // The limit itself is accepted: 16 << 20 is 16,777,216 bytes, so 16,777,217 is the first size
    // refused.
    if (code || size > SaveTransfer::MaxImportBytes)
        return Engine::Failure{file.string() + " is too large to be a save (" + std::to_string(size) +
                               " bytes)"};
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    if (!input.good() && !input.eof())
        return Engine::Failure{"cannot read " + file.string()};
    return text.str();
}

}  // namespace

// The target is checked before Prepare, so an unsuitable one is refused without taking the lock or
// loading the definitions. The save passes through the model, so the file gets what Serialize
// produces from the loaded progress, not a byte copy of the save on disk.
Outcome SaveTransfer::Export(const std::filesystem::path& file) {
    // The export replaces a regular file at most: a device, pipe, socket or link there stays as it is.
    if (const Engine::Result<void> checked = Engine::OutputFile::Check(file); !checked)
        return {Refused, "cannot export the save: " + checked.Error() + "; nothing was written"};
    Preconditions prepared = Prepare("export the save");
    if (prepared.Stop)
        return *prepared.Stop;
    GameModelContext current;
    Engine::FileOperations operations;
    const std::filesystem::path savePath = current.SaveFilePath();
    if (!operations.Exists(savePath))
        return {Refused, "there is no save to export in " + savePath.parent_path().string() +
                             " yet (play once to make one)"};
    current.LoadProgress();
    try {
        // Its staging file beside it is opened the same careful way.
        Engine::OutputFileOperations output;
        Engine::WriteFileAtomically(output, file, current.GetPlayerModel().Serialize());
    } catch (const std::system_error& error) {
        return {Failed, "cannot write " + file.string() + ": " + error.what()};
    }
    return {Done,
            "Exported the save of player " + current.GetPlayerModel().GetPlayerId() + " to " + file.string()};
}

Outcome SaveTransfer::Import(const std::filesystem::path& file) {
    Preconditions prepared = Prepare("import a save");
    if (prepared.Stop)
        return *prepared.Stop;
    const Engine::Result<std::string> text = ReadImport(file);
    if (!text)
        return {Refused, text.Error() + "; the current save is unchanged"};

    // The file is read by the game's own reader, into a model of its own.
    GameModelContext imported;
    // Filled by Deserialize with doubts that do not stop the import; they become the notes at the
    // end.
    SaveReadReport report;
    if (const Engine::Result<void> loaded = imported.GetPlayerModel().Deserialize(*text, &report); !loaded) {
        return {Refused, file.string() + " is not a save the game can load (" + loaded.Error() +
                             "); the current save is unchanged"};
    }

    // The current player is whoever the game would load now.
    GameModelContext current;
    Engine::FileOperations operations;
    SaveFileStore store(operations);
    // Without a save there is nothing to load, and the id below is the one a fresh model has.
    if (operations.Exists(current.SaveFilePath()))
        current.LoadProgress();
    const std::string playerId = current.GetPlayerModel().GetPlayerId();
    const std::filesystem::path savePath = current.SaveFilePath();
    // Set before Serialize runs, so the installed text carries the current player's id: a save
    // exported by player A and imported by player B continues as B.
    imported.GetPlayerModel().GetPlayer().SessionData.PlayerId = playerId;

    std::string message;
    try {
        if (operations.Exists(savePath)) {
            // A second name for the current save: the new one is renamed over the save's name, so
            // the old bytes stay under the kept name whatever happens next.
            const std::filesystem::path kept = KeptName(operations, savePath, WholeSeconds());
            try {
                operations.Link(savePath, kept);
            } catch (const std::system_error&) {
                // Where no link can be made, the save's text is written to the kept name instead.
                // If that write throws, the outer handler catches it and the import stops before
                // the save is replaced.
                const Engine::Result<std::optional<std::string>> current = store.Read(savePath);
                if (!current)
                    return {Failed, "the current save cannot be kept aside (" + current.Error() +
                                        "); nothing was imported"};
                Engine::WriteFileAtomically(operations, kept, current->value_or(""));
            }
            message = "The previous save is kept as " + kept.string() + "\n";
        }
    } catch (const std::system_error& error) {
        return {Failed, std::string("the current save cannot be kept aside (") + error.what() +
                            "); nothing was imported"};
    }
    if (const Engine::Result<void> written = store.Write(savePath, imported.GetPlayerModel().Serialize());
        !written)
        return {Failed,
                "cannot install the imported save: " + written.Error() + "; the current save is unchanged"};

    // The import has succeeded by now; the notes only tell the player what the reader noticed.
    for (const std::string& member : report.MissingMembers)
        message += "Note: the file lacks " + member + " (a new player's value is used)\n";
    for (const std::string& member : report.UnknownMembers)
        message += "Note: the file has " + member + ", which the game does not know (ignored)\n";
    for (const std::string& value : report.ImpossibleValues)
        message += "Note: no game writes " + value + "\n";
    message += "Imported " + file.string() + " as the save of player " + playerId;
    return {Done, message};
}

}  // namespace Tavlin
