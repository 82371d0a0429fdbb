/*
 * Keeps a save as a family of files in one folder, each named by adding a suffix to the save's
 * path. Write sets the order: the new text is staged, a hook then renews the digests and the
 * backup from the save still on disk, the rename follows, and a spaced generation may come last.
 * Check and PlayerSaves later judge files by the digests that order left behind. Disk access goes
 * through the shared FileOperations reference; methods returning a Result turn its
 * std::system_error into a Failure, while the private helpers and Generations let it pass to their
 * caller.
 */
#include "model/SaveFileStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <system_error>

#include "definitions/DefinitionsWebSettings.h"
#include "engine/base/AtomicFileWrite.h"
#include "engine/base/DataDirectoryLock.h"
#include "engine/base/DeviceIdentifier.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/TextDigest.h"
#include "framework/Log.h"
#include "model/PlayerSessionJson.h"

namespace Tavlin {

// PlayerSaves filters folder entries through this same test, so it also keeps companions from
// being listed as players. A suffix newly used for a companion file therefore has to be added here
// as well.
bool SaveFileStore::IsUsablePlayerId(std::string_view playerId) {
    if (!Engine::DeviceIdentifier::IsSafeName(playerId))
        return false;
    // Prefixes, so that the files' own companions (device-id.tmp, preferences.sqlite-wal, ...) count too.
    // The platform services' files (their layer is above the model's: a services test checks the names).
    const std::array<std::string_view, 7> otherFiles = {Engine::DeviceIdentifier::FileName,
                                                        Engine::PreferenceStore::DefaultFileName,
                                                        "log.txt",
                                                        DefinitionsWebSettings::OverrideFileName,
                                                        "store-transactions.sqlite",
                                                        "platform-services.json",
                                                        Engine::DataDirectoryLock::FileName};
    // An id is refused as soon as it begins with one of these names: "log.txt.old" fails just as
    // "log.txt" does.
    for (const std::string_view name : otherFiles) {
        if (playerId.starts_with(name))
            return false;
    }
    // ".granted" names a save's grant ledger: a player of that id would read another player's grants.
    for (const std::string_view suffix : {".tmp", ".bak", ".sum", ".granted"}) {
        if (playerId.ends_with(suffix))
            return false;
    }
    // These marks are followed by a timestamp and perhaps a counter, so they are searched for
    // anywhere in the id: "p1.bak-1000" does not end in ".bak" and would pass the suffix test
    // above.
    for (const std::string_view infix : {".bak-", ".corrupt-", ".suspect-", ".kept-"}) {
        if (playerId.find(infix) != std::string_view::npos)
            return false;
    }
    return true;
}

// The += of a path appends to the file name without a separator and keeps an extension: "a.json"
// gives "a.json.tmp" in the same folder, so the later rename stays within one file system.
std::filesystem::path SaveFileStore::TemporaryPath(const std::filesystem::path& savePath) {
    std::filesystem::path path = savePath;
    path += ".tmp";
    return path;
}

std::filesystem::path SaveFileStore::BackupPath(const std::filesystem::path& savePath) {
    std::filesystem::path path = savePath;
    path += ".bak";
    return path;
}

std::filesystem::path SaveFileStore::DigestPath(const std::filesystem::path& savePath) {
    std::filesystem::path path = savePath;
    path += ".sum";
    return path;
}

// WriteDigests and Check both come through here, so a stored digest and a computed one are
// comparable.
std::string SaveFileStore::Digest(std::string_view text) {
    return Engine::TextDigest(text);
}

// Through a staging name, so that the target is whole at every moment. Where the file system has no
// hard links the target is a synced copy.
void SaveFileStore::LinkOrCopy(const std::filesystem::path& existing, const std::filesystem::path& target) {
    // For the backup this gives "<save>.bak.tmp", distinct from the "<save>.tmp" that holds the
    // new text while this runs.
    std::filesystem::path staging = target;
    staging += ".tmp";
    // A hard link cannot be made on a name that exists, so a staging file left by an interrupted
    // run has to go first.
    _operations.Remove(staging);
    try {
        // The link shares its bytes with the current save. That works as a backup because the save
        // is replaced by a rename and not written in place: the old bytes live on under the second
        // name.
        _operations.Link(existing, staging);
    } catch (const std::system_error&) {
        const std::optional<std::string> current = _operations.ReadAll(existing);
        // With the source gone there is nothing to stage, and the target stays as it was.
        if (!current)
            return;
        Engine::WriteFileDurably(_operations, staging, *current);
    }
    _operations.Rename(staging, target);
}

void SaveFileStore::Copy(const std::filesystem::path& existing, const std::filesystem::path& target) {
    // The whole source is in memory before the target is touched, so a source that fails to read
    // throws with the target unchanged.
    const std::optional<std::string> current = _operations.ReadAll(existing);
    if (!current)
        return;
    // The caller syncs the folder.
    Engine::WriteFileAtomically(_operations, target, *current, {.SyncFolder = false});
}

// Two lines: the digest of the save about to be written, then that of the save on disk, which it
// replaces, so that the file matches one of them whichever side of the rename a crash falls.
void SaveFileStore::WriteDigests(const std::filesystem::path& savePath, std::string_view text) {
    // Stays empty when no save exists yet, which makes the second line blank. Check cannot match a
    // blank line, as a digest is never empty.
    std::string current;
    // Must run before the rename, while savePath still holds the old save. The bytes are digested
    // afresh because the first line of the previous digest file may name a save whose rename never
    // happened.
    if (const std::optional<std::string> onDisk = _operations.ReadAll(savePath))
        current = Digest(*onDisk);
    // The folder is synced once the save itself is renamed.
    Engine::WriteFileAtomically(_operations, DigestPath(savePath), Digest(text) + "\n" + current + "\n",
                                {.SyncFolder = false});
}

// Judges the text passed in, not the file, against every stored line. A digest file that is
// missing, empty or unreadable proves nothing about the text, so the answer is then Unknown and
// not Altered.
SaveFileStore::Provenance SaveFileStore::Check(const std::filesystem::path& savePath, std::string_view text) {
    std::optional<std::string> digests;
    try {
        digests = _operations.ReadAll(DigestPath(savePath));
    } catch (const std::system_error&) {
    }
    if (!digests || digests->empty())
        return Provenance::Unknown;
    const std::string digest = Digest(text);
    std::size_t start = 0;
    while (start < digests->size()) {
        // A last line without a newline makes find return npos, which min cuts to the size. For
        // "aa\nbb" the lines are 0 to 2 and 3 to 5; start then becomes 6 and the loop ends.
        const std::size_t end = std::min(digests->find('\n', start), digests->size());
        if (std::string_view(*digests).substr(start, end - start) == digest)
            return Provenance::Written;
        start = end + 1;
    }
    return Provenance::Altered;
}

// Age is taken from the number in the name, not from the file's time, so copying or touching a
// generation does not change its place.
std::vector<std::filesystem::path> SaveFileStore::Generations(const std::filesystem::path& savePath) {
    const std::string prefix = savePath.filename().string() + ".bak-";
    std::vector<std::pair<long long, std::filesystem::path>> found;
    for (const std::filesystem::path& entry : _operations.List(Engine::FolderOf(savePath))) {
        const std::string name = entry.filename().string();
        if (!name.starts_with(prefix))
            continue;
        const std::string_view stamp = std::string_view(name).substr(prefix.size());
        long long time = 0;
        const auto result = std::from_chars(stamp.data(), stamp.data() + stamp.size(), time);
        // The whole stamp must be a number. The staging file "<save>.bak-1000.tmp" parses as 1000
        // but stops at the dot, so it is neither counted nor pruned as a generation; an empty or
        // overflowing stamp fails through ec.
        if (result.ec == std::errc() && result.ptr == stamp.data() + stamp.size())
            found.emplace_back(time, entry);
    }
    // Times compare as numbers, so 1000 comes before 999; comparing the names as text would
    // reverse them.
    std::ranges::sort(found, std::greater<>());
    std::vector<std::filesystem::path> paths;
    for (auto& [time, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

// Runs after the save's rename, so the generation holds the new text. With the newest at 1000, a
// save at 1599 adds nothing and one at 1600 adds a copy; one at 900, before the newest, also goes
// on to AddGeneration.
void SaveFileStore::RotateGenerations(const std::filesystem::path& savePath, long long now) {
    std::vector<std::filesystem::path> generations = Generations(savePath);
    if (!generations.empty()) {
        // Generations read the stamp after ".bak-" (a sign included) and kept only names that parse.
        const std::string name = generations.front().filename().string();
        // The 5 is the length of ".bak-" and must change with the prefix used in Generations.
        const long long newest = std::stoll(name.substr(savePath.filename().string().size() + 5));
        // A clock set back must not stop the rotation for good. The difference is taken unsigned: a
        // copy named by a clock far out of range must not overflow it.
        if (now >= newest && static_cast<unsigned long long>(now) - static_cast<unsigned long long>(newest) <
                                 static_cast<unsigned long long>(GenerationSpacing))
            return;
    }
    AddGeneration(savePath, savePath, now);
}

// The name comes from savePath and the bytes from source: the save itself for RotateGenerations,
// the backup for PreserveBackup.
void SaveFileStore::AddGeneration(const std::filesystem::path& savePath, const std::filesystem::path& source,
                                  long long now) {
    std::filesystem::path generation = savePath;
    generation += ".bak-" + std::to_string(now);
    // A generation already bearing this time is kept as it is, and no pruning follows.
    if (_operations.Exists(generation))
        return;
    Copy(source, generation);
    const std::vector<std::filesystem::path> generations = Generations(savePath);
    // The list is newest first, so the indexes from GenerationCount on are the oldest. Removing
    // them only after the copy means a failed copy costs no existing generation.
    for (std::size_t index = GenerationCount; index < generations.size(); ++index)
        _operations.Remove(generations[index]);
}

// Skips the spacing test of RotateGenerations, so the backup is kept even when the newest
// generation is seconds old. Having no backup counts as success.
Engine::Result<void> SaveFileStore::PreserveBackup(const std::filesystem::path& savePath, long long now) {
    const std::filesystem::path backup = BackupPath(savePath);
    try {
        if (!_operations.Exists(backup))
            return {};
        AddGeneration(savePath, backup, now);
        // Copy leaves the folder unsynced; without this the new name might not survive a power
        // loss.
        _operations.SyncDirectory(Engine::FolderOf(savePath));
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
    return {};
}

Engine::Result<void> SaveFileStore::Write(const std::filesystem::path& savePath, std::string_view text,
                                          std::optional<long long> generationTime) {
    const std::filesystem::path folder = Engine::FolderOf(savePath);
    try {
        // The staging name is TemporaryPath's. With a generation to keep, the folder is synced once
        // after both renames (below).
        Engine::WriteFileAtomically(_operations, savePath, text,
                                    {.SyncFolder = !generationTime, .BeforeReplace = [&] {
                                         // Comes first and needs the old save still in place,
                                         // since it digests the file at savePath for the second
                                         // line.
                                         WriteDigests(savePath, text);
                                         // When the save is absent, as on a first write or after
                                         // MoveAside, an existing backup is left alone.
                                         if (_operations.Exists(savePath))
                                             LinkOrCopy(savePath, BackupPath(savePath));
                                     }});
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
    if (!generationTime)
        return {};
    // The save itself is written; a generation that cannot be kept costs only an older fallback.
    try {
        RotateGenerations(savePath, *generationTime);
    } catch (const std::system_error& error) {
        Corvane::Log::Warning(std::string("An older copy of the save could not be kept: ") + error.what(),
                              "Save");
    }
    // Outside the try above on purpose: the save's own rename still needs this sync when keeping
    // the generation failed.
    try {
        _operations.SyncDirectory(folder);
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
    return {};
}

Engine::Result<std::optional<std::string>> SaveFileStore::Read(const std::filesystem::path& path) {
    try {
        return _operations.ReadAll(path);
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
}

std::filesystem::path SaveFileStore::FreeName(const std::filesystem::path& path, std::string_view suffix,
                                              long long timestamp) {
    for (int attempt = 0;; ++attempt) {
        std::string name(suffix);
        name += std::to_string(timestamp);
        if (attempt > 0) {
            name += '-';
            name += std::to_string(attempt);
        }
        std::filesystem::path target = path;
        target += name;
        if (!_operations.Exists(target))
            return target;
    }
}

Engine::Result<std::filesystem::path> SaveFileStore::RenameAside(const std::filesystem::path& path,
                                                                 std::string_view suffix,
                                                                 long long timestamp) {
    try {
        // A rename onto a taken name could replace the copy kept there, hence the search for a
        // free one.
        const std::filesystem::path target = FreeName(path, suffix, timestamp);
        _operations.Rename(path, target);
        return target;
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
}

Engine::Result<std::filesystem::path> SaveFileStore::MoveAside(const std::filesystem::path& savePath,
                                                               long long timestamp) {
    // This suffix and those of KeepAside and MoveSuspectAside must stay among the infixes that
    // IsUsablePlayerId refuses.
    return RenameAside(savePath, ".corrupt-", timestamp);
}

Engine::Result<std::filesystem::path> SaveFileStore::KeepAside(const std::filesystem::path& path,
                                                               long long timestamp) {
    return RenameAside(path, ".kept-", timestamp);
}

Engine::Result<std::filesystem::path> SaveFileStore::MoveSuspectAside(const std::filesystem::path& savePath,
                                                                      long long timestamp) {
    // Shares its suffix with CopySuspect, which therefore also finds a save moved aside here when
    // it looks for the same bytes.
    return RenameAside(savePath, ".suspect-", timestamp);
}

std::vector<std::filesystem::path> SaveFileStore::PlayerSaves(const std::filesystem::path& folder) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    for (const std::filesystem::path& entry : _operations.List(folder)) {
        if (!IsUsablePlayerId(entry.filename().string()))
            continue;
        // A digest file is enough, so a damaged save that no longer parses is still listed. Only
        // entries without one are read and parsed, and one that cannot be read is passed over
        // without ending the listing.
        bool save = _operations.Exists(DigestPath(entry));
        if (!save) {
            try {
                const std::optional<std::string> text = _operations.ReadAll(entry);
                save = text && PlayerSessionJson::Read(*text).Ok();
            } catch (const std::system_error&) {
            }
        }
        // An entry whose write time is unknown gets the earliest time and so sorts last.
        if (save)
            found.emplace_back(
                _operations.LastWriteTime(entry).value_or(std::filesystem::file_time_type::min()), entry);
    }
    // Equal times fall back to the path, descending, so the result does not depend on the order of
    // the folder listing.
    std::ranges::sort(found, std::greater<>());
    std::vector<std::filesystem::path> saves;
    for (auto& [time, path] : found)
        saves.push_back(std::move(path));
    return saves;
}

Engine::Result<std::filesystem::path> SaveFileStore::CopySuspect(const std::filesystem::path& savePath,
                                                                 std::string_view text, long long timestamp) {
    try {
        // A doubtful save that stays in place (its player's later saves go elsewhere) is met at every
        // start; its bytes are kept once.
        const std::string prefix = savePath.filename().string() + ".suspect-";
        for (const std::filesystem::path& entry : _operations.List(Engine::FolderOf(savePath))) {
            const std::string name = entry.filename().string();
            // The name tests come first so that only candidates are read. A ".tmp" entry is the
            // staging file of an unfinished copy and cannot stand for a kept one; a file that has
            // vanished reads as nothing and equals no text.
            if (name.starts_with(prefix) && !name.ends_with(".tmp") && _operations.ReadAll(entry) == text)
                return entry;
        }
        const std::filesystem::path target = FreeName(savePath, ".suspect-", timestamp);
        Engine::WriteFileAtomically(_operations, target, text);
        return target;
    } catch (const std::system_error& error) {
        return Engine::Failure{error.what()};
    }
}

}  // namespace Tavlin
