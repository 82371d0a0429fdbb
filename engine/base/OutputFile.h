#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/FileDescriptor.h"
#include "engine/base/FileOperations.h"
#include "engine/base/Result.h"

namespace Engine {

// A file written at a path that someone outside the game chose (an exported save, a screenshot): an
// existing regular file or a new one, in a folder that exists; never a device, a pipe, a socket or a
// folder, and never through a symbolic link (which could point anywhere).
class OutputFile {
public:
    // Whether path can be written under that rule; a failure says why not.
    static Result<void> Check(const std::filesystem::path& path);

    // Opens path for writing under the same rule, emptied; the opened file is checked itself, so that
    // whatever took the name after a check is not written either.
    static Result<FileDescriptor> Open(const std::filesystem::path& path,
                                       FilePermissions permissions = FilePermissions::OwnerOnly);
};

// The file calls of the save code, but every file opened for writing goes through OutputFile::Open:
// for a write whose target (and staging file beside it) someone else named.
class OutputFileOperations : public FileOperations {
public:
    FileDescriptor OpenForWrite(const std::filesystem::path& path, FilePermissions permissions) override;
};

}  // namespace Engine
