#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/base/FileOperations.h"

namespace Engine {

// Writes data as a new file at path (created or truncated), syncs it and closes it, checking the
// close. Throws std::system_error; the descriptor is closed on every path.
void WriteFileDurably(FileOperations& operations, const std::filesystem::path& path, std::string_view data,
                      FilePermissions permissions = FilePermissions::OwnerOnly);

// How a replacement is written.
struct AtomicWriteOptions {
    // Where the new text is staged beside the target.
    std::string_view StagingSuffix = ".tmp";
    FilePermissions Permissions = FilePermissions::OwnerOnly;
    // Whether the folder is synced after the rename, so that the rename itself survives a power cut.
    // Off for a file whose caller syncs the folder once after several renames.
    bool SyncFolder = true;
    // Runs once the new text is safe on disk, before it takes the target's place (a save keeps its
    // digests and its backup there). An error it throws fails the write like any other.
    std::function<void()> BeforeReplace;
};

// Replaces the file at target by data so that a crash at any moment leaves the old file or the new
// one whole, never a part: the data goes to "<target><StagingSuffix>", which is synced and renamed
// over target, then the folder is synced. Throws std::system_error; the staged file is then removed
// and the old target is untouched.
void WriteFileAtomically(FileOperations& operations, const std::filesystem::path& target,
                         std::string_view data, const AtomicWriteOptions& options = {});

// The folder a file lives in, "." for a bare file name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

}  // namespace Engine
