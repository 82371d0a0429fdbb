#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileOperations.h"
#include "engine/base/Result.h"

namespace Tavlin {

// Writes and reads save files so that a crash at any moment leaves the old or the new save whole:
// the text goes to "<save>.tmp", is synced, the digests of the new and the current save go to
// "<save>.sum", the current save becomes "<save>.bak" through a second name, the temporary file is
// renamed over the save and the directory is synced. Besides the backup, older good states are kept
// as "<save>.bak-<timestamp>" generations, at least GenerationSpacing seconds apart, at most
// GenerationCount of them. Generations are copies of their own, so that one damaged block of the disk
// cannot take several of them.
class SaveFileStore {
public:
    explicit SaveFileStore(Engine::FileOperations& operations) : _operations(operations) {}

    static constexpr int GenerationCount = 3;
    static constexpr long long GenerationSpacing = 600;

    // Whether a player id may name a save file in the data directory: a plain file name
    // (DeviceIdentifier::IsSafeName) that is none of the directory's other files (device id,
    // preferences, log, definitions settings) and none of another save's companions (.tmp, .bak,
    // .bak-..., .sum, .corrupt-..., .suspect-..., .kept-...), which a save under that name would overwrite.
    static bool IsUsablePlayerId(std::string_view playerId);

    static std::filesystem::path TemporaryPath(const std::filesystem::path& savePath);
    static std::filesystem::path BackupPath(const std::filesystem::path& savePath);
    static std::filesystem::path DigestPath(const std::filesystem::path& savePath);

    // Writes text as the save at savePath; a failure says why (the old save is kept). With a
    // timestamp, the new save also becomes a generation when the newest one is GenerationSpacing old.
    Engine::Result<void> Write(const std::filesystem::path& savePath, std::string_view text,
                               std::optional<long long> generationTime = std::nullopt);

    // The file's text; nothing when it does not exist, a failure when it cannot be read.
    Engine::Result<std::optional<std::string>> Read(const std::filesystem::path& path);

    bool Exists(const std::filesystem::path& path) { return _operations.Exists(path); }

    // Whether text is what this store last wrote (or was about to replace) at savePath.
    enum class Provenance { Written, Altered, Unknown };
    Provenance Check(const std::filesystem::path& savePath, std::string_view text);

    // The generations of a save, newest first.
    std::vector<std::filesystem::path> Generations(const std::filesystem::path& savePath);

    // Keeps the current backup as a generation (at time now), so that the next save, which replaces
    // the backup, cannot take the last good copy with it.
    Engine::Result<void> PreserveBackup(const std::filesystem::path& savePath, long long now);

    // Renames an unreadable save to "<save>.corrupt-<timestamp>" (with a counter when taken) and
    // returns the new path; a failure when the rename fails.
    Engine::Result<std::filesystem::path> MoveAside(const std::filesystem::path& savePath,
                                                    long long timestamp);
    // Renames a file to "<file>.kept-<timestamp>" (with a counter when taken); fails like MoveAside.
    Engine::Result<std::filesystem::path> KeepAside(const std::filesystem::path& path, long long timestamp);
    // Renames a doubtful save to "<save>.suspect-<timestamp>" (with a counter when taken) and returns
    // the new path; a failure when the rename fails.
    Engine::Result<std::filesystem::path> MoveSuspectAside(const std::filesystem::path& savePath,
                                                           long long timestamp);
    // Writes a copy of text as "<save>.suspect-<timestamp>" (with a counter when taken) and returns
    // its path; an earlier copy of the same bytes is returned instead. A failure when it cannot be
    // written.
    Engine::Result<std::filesystem::path> CopySuspect(const std::filesystem::path& savePath,
                                                      std::string_view text, long long timestamp);

    // The player saves in a folder, newest first: files named as a player id may be
    // (IsUsablePlayerId) that read as a save or have a digest file.
    std::vector<std::filesystem::path> PlayerSaves(const std::filesystem::path& folder);

    // The digest kept in "<save>.sum": FNV-1a, 64 bits, as 16 hex digits. Any one changed byte
    // changes it.
    static std::string Digest(std::string_view text);

private:
    // Renames path to a free name with suffix (MoveAside, KeepAside, MoveSuspectAside).
    Engine::Result<std::filesystem::path> RenameAside(const std::filesystem::path& path,
                                                      std::string_view suffix, long long timestamp);
    std::filesystem::path FreeName(const std::filesystem::path& path, std::string_view suffix,
                                   long long timestamp);
    // Replaces target by a second name of (or else a synced copy of) existing, atomically.
    void LinkOrCopy(const std::filesystem::path& existing, const std::filesystem::path& target);
    // Replaces target by a synced copy of existing, atomically (nothing when existing is gone).
    void Copy(const std::filesystem::path& existing, const std::filesystem::path& target);
    void WriteDigests(const std::filesystem::path& savePath, std::string_view text);
    void RotateGenerations(const std::filesystem::path& savePath, long long now);
    // Copies source as the generation of time now and removes those beyond GenerationCount.
    void AddGeneration(const std::filesystem::path& savePath, const std::filesystem::path& source,
                       long long now);

    Engine::FileOperations& _operations;
};

}  // namespace Tavlin
