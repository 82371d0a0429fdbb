#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileDescriptor.h"

namespace Engine {

// Who may read a file the game writes.
enum class FilePermissions { OwnerOnly, EveryoneReads };

// The file-system calls the save code makes, one per virtual, so tests can fail or cut a save after
// any of them. Failures throw std::system_error.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates or truncates the file for writing; returns its descriptor.
    virtual FileDescriptor OpenForWrite(const std::filesystem::path& path, FilePermissions permissions);
    // Writes all of data.
    virtual void Write(const FileDescriptor& descriptor, std::string_view data);
    // Flushes the file's data to the disk.
    virtual void Sync(const FileDescriptor& descriptor);
    // Closes the file and checks the close (a late write error can show only there). The
    // descriptor is closed afterwards even when this throws.
    virtual void Close(FileDescriptor& descriptor);
    // Atomically replaces to with from.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // A second name for an existing file.
    virtual void Link(const std::filesystem::path& existing, const std::filesystem::path& newPath);
    // Removes the file; a missing file is no error.
    virtual void Remove(const std::filesystem::path& path);
    // Flushes the directory entry changes (renames) to the disk.
    virtual void SyncDirectory(const std::filesystem::path& directory);
    virtual bool Exists(const std::filesystem::path& path);
    // The whole file, or nothing when it does not exist.
    virtual std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // The entries of a directory (empty when it cannot be listed).
    virtual std::vector<std::filesystem::path> List(const std::filesystem::path& directory);
    // When the file was last written; nothing when that cannot be told.
    virtual std::optional<std::filesystem::file_time_type> LastWriteTime(const std::filesystem::path& path);
};

}  // namespace Engine
