#include "model/SaveFileStore.h"

#include <array>
#include <system_error>

#include "definitions/DefinitionsWebSettings.h"
#include "engine/base/DeviceIdentifier.h"
#include "engine/base/PreferenceStore.h"

namespace Tavlin {

bool SaveFileStore::IsUsablePlayerId(std::string_view playerId) {
    if (!Engine::DeviceIdentifier::IsSafeName(playerId))
        return false;
    // Prefixes, so that the files' own companions (device-id.tmp, preferences.sqlite-wal, ...) count too.
    const std::array<std::string_view, 4> otherFiles = {Engine::DeviceIdentifier::FileName,
                                                        Engine::PreferenceStore::DefaultFileName, "log.txt",
                                                        DefinitionsWebSettings::OverrideFileName};
    for (const std::string_view name : otherFiles) {
        if (playerId.starts_with(name))
            return false;
    }
    return !playerId.ends_with(".tmp") && !playerId.ends_with(".bak") &&
           playerId.find(".corrupt-") == std::string_view::npos;
}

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

void SaveFileStore::WriteDurably(const std::filesystem::path& path, std::string_view text) {
    const int descriptor = _operations.OpenForWrite(path);
    try {
        _operations.Write(descriptor, text);
        _operations.Sync(descriptor);
    } catch (const std::system_error&) {
        try {
            _operations.Close(descriptor);
        } catch (const std::system_error&) {
        }
        throw;
    }
    _operations.Close(descriptor);
}

// The current save becomes the backup through a second name, so that the save itself exists at every
// moment. Where the file system has no hard links the backup is a synced copy.
void SaveFileStore::KeepBackup(const std::filesystem::path& savePath) {
    const std::filesystem::path backup = BackupPath(savePath);
    std::filesystem::path staging = backup;
    staging += ".tmp";
    _operations.Remove(staging);
    try {
        _operations.Link(savePath, staging);
    } catch (const std::system_error&) {
        const std::optional<std::string> current = _operations.ReadAll(savePath);
        if (!current)
            return;
        WriteDurably(staging, *current);
    }
    _operations.Rename(staging, backup);
}

std::optional<std::string> SaveFileStore::Write(const std::filesystem::path& savePath,
                                                std::string_view text) {
    const std::filesystem::path temporary = TemporaryPath(savePath);
    try {
        WriteDurably(temporary, text);
        if (_operations.Exists(savePath))
            KeepBackup(savePath);
        _operations.Rename(temporary, savePath);
        _operations.SyncDirectory(savePath.parent_path().empty() ? "." : savePath.parent_path());
    } catch (const std::system_error& error) {
        try {
            _operations.Remove(temporary);
        } catch (const std::system_error&) {
        }
        return std::string(error.what());
    }
    return std::nullopt;
}

std::optional<std::string> SaveFileStore::Read(const std::filesystem::path& path) {
    return _operations.ReadAll(path);
}

std::filesystem::path SaveFileStore::MoveAside(const std::filesystem::path& savePath, long long timestamp) {
    std::filesystem::path target;
    for (int attempt = 0;; ++attempt) {
        std::string suffix = ".corrupt-";
        suffix += std::to_string(timestamp);
        if (attempt > 0) {
            suffix += '-';
            suffix += std::to_string(attempt);
        }
        target = savePath;
        target += suffix;
        if (!_operations.Exists(target))
            break;
    }
    _operations.Rename(savePath, target);
    return target;
}

}  // namespace Tavlin
