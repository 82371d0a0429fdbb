/*
 * Writes files through FileOperations so that data is synced before it becomes visible under its
 * final name. WriteFileAtomically stages the text with WriteFileDurably, runs the hook, renames,
 * and syncs the folder last.
 */
#include "engine/base/AtomicFileWrite.h"

#include <system_error>

namespace Engine {

void WriteFileDurably(FileOperations& operations, const std::filesystem::path& path, std::string_view data,
                      FilePermissions permissions) {
    FileDescriptor descriptor = operations.OpenForWrite(path, permissions);
    operations.Write(descriptor, data);
    operations.Sync(descriptor);
    operations.Close(descriptor);
}

void WriteFileAtomically(FileOperations& operations, const std::filesystem::path& target,
                         std::string_view data, const AtomicWriteOptions& options) {
    std::filesystem::path staging = target;
    // += appends to the file name itself, so save.txt becomes save.txt.tmp in the same folder; a
    // rename across file systems would fail.
    staging += options.StagingSuffix;
    try {
        WriteFileDurably(operations, staging, data, options.Permissions);
        if (options.BeforeReplace)
            options.BeforeReplace();
        operations.Rename(staging, target);
        if (options.SyncFolder)
            operations.SyncDirectory(FolderOf(target));
    } catch (const std::system_error&) {
        // After a failed folder sync the staged file is already the target; removing a missing file
        // is no error.
        try {
            operations.Remove(staging);
        } catch (const std::system_error&) {
        }
        // Rethrows the original error; a failed clean-up is swallowed above so that it cannot
        // replace it.
        throw;
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

}  // namespace Engine
