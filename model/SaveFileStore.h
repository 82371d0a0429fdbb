#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/FileOperations.h"

namespace Tavlin {

// Writes and reads save files so that a crash at any moment leaves the old or the new save whole:
// the text goes to "<save>.tmp", is synced, the current save becomes "<save>.bak" through a second
// name, the temporary file is renamed over the save and the directory is synced.
class SaveFileStore {
public:
    explicit SaveFileStore(FileOperations& operations) : _operations(operations) {}

    // Whether a player id may name a save file in the data directory: a plain file name
    // (DeviceIdentifier::IsSafeName) that is none of the directory's other files (device id,
    // preferences, log, definitions settings) and none of another save's companions (.tmp, .bak,
    // .corrupt-...), which a save under that name would overwrite.
    static bool IsUsablePlayerId(std::string_view playerId);

    static std::filesystem::path TemporaryPath(const std::filesystem::path& savePath);
    static std::filesystem::path BackupPath(const std::filesystem::path& savePath);

    // Writes text as the save at savePath; the error message on failure (the old save is kept).
    std::optional<std::string> Write(const std::filesystem::path& savePath, std::string_view text);

    // The file's text; nothing when it does not exist. Throws std::system_error when it cannot be read.
    std::optional<std::string> Read(const std::filesystem::path& path);

    bool Exists(const std::filesystem::path& path) { return _operations.Exists(path); }

    // Renames an unreadable save to "<save>.corrupt-<timestamp>" (with a counter when taken) and
    // returns the new path. Throws std::system_error when the rename fails.
    std::filesystem::path MoveAside(const std::filesystem::path& savePath, long long timestamp);

private:
    void WriteDurably(const std::filesystem::path& path, std::string_view text);
    void KeepBackup(const std::filesystem::path& savePath);

    FileOperations& _operations;
};

}  // namespace Tavlin
