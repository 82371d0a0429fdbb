/*
 * Opens output files in two passes: a look at the name before anything is opened, then a look at
 * the descriptor that was opened. Both end in the same test of the mode bits, so they refuse the
 * same kinds of file. The file is emptied only after the second pass, so one refused by either
 * keeps its contents. OpenForWrite turns a failure into an exception.
 */
#include "engine/base/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

namespace {

// A failure saying what a file of this mode is, when it is not a regular file.
Result<void> NotRegular(const std::filesystem::path& path, mode_t mode) {
    const std::string name = path.string();
    if (S_ISREG(mode))
        return {};
    if (S_ISLNK(mode))
        return Failure{name + " is a symbolic link; files are not written through one"};
    if (S_ISDIR(mode))
        return Failure{name + " is a folder"};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Failure{name + " is a device, not a regular file"};
    if (S_ISFIFO(mode))
        return Failure{name + " is a named pipe, not a regular file"};
    if (S_ISSOCK(mode))
        return Failure{name + " is a socket, not a regular file"};
    return Failure{name + " is not a regular file"};
}

}  // namespace

Result<void> OutputFile::Check(const std::filesystem::path& path) {
    // A path ending in a separator, such as "saves/", has no file name part and stops here.
    if (path.empty() || !path.has_filename())
        return Failure{"\"" + path.string() + "\" is not a file name"};
    // The system would see the path only up to it, and write another file.
    if (path.native().find('\0') != std::string::npos)
        return Failure{"the path contains a NUL character"};
    // A bare name such as "shot.png" has an empty parent path, which is no directory; "." stands
    // for the current folder.
    const std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Failure{"the folder " + folder.string() + " does not exist"};
    struct stat status {};
    // lstat describes a link itself; stat would follow it and report the target's mode.
    if (::lstat(path.c_str(), &status) != 0) {
        // A missing file passes, since Open creates it.
        if (errno == ENOENT)
            return {};
        return Failure{"cannot look at " + path.string() + ": " + std::strerror(errno)};
    }
    return NotRegular(path, status.st_mode);
}

Result<FileDescriptor> OutputFile::Open(const std::filesystem::path& path, FilePermissions permissions) {
    if (Result<void> checked = Check(path); !checked)
        return Failure{checked.Error()};
    // The mode counts only when the call creates the file, less the process's umask; an existing
    // file keeps its permissions.
    const mode_t mode =
        permissions == FilePermissions::OwnerOnly ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    // No O_TRUNC before the file is known to be regular; O_NONBLOCK keeps a pipe from waiting for a reader.
    FileDescriptor descriptor(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!descriptor.IsOpen()) {
        if (errno == ELOOP)
            return Failure{path.string() + " is a symbolic link; files are not written through one"};
        if (errno == ENXIO)
            return Failure{path.string() + " is a named pipe, not a regular file"};
        return Failure{"cannot open " + path.string() + ": " + std::strerror(errno)};
    }
    struct stat status {};
    // Asks the open descriptor, not the name, which may have changed since Check. A pipe that
    // already has a reader opens without error and is caught here.
    if (::fstat(descriptor.Get(), &status) != 0)
        return Failure{"cannot look at " + path.string() + ": " + std::strerror(errno)};
    if (Result<void> regular = NotRegular(path, status.st_mode); !regular)
        return Failure{regular.Error()};
    // F_SETFL replaces the whole set of status flags, so they are read first and only O_NONBLOCK
    // is cleared.
    const int flags = ::fcntl(descriptor.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(descriptor.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::ftruncate(descriptor.Get(), 0) != 0)
        return Failure{"cannot write " + path.string() + ": " + std::strerror(errno)};
    return descriptor;
}

FileDescriptor OutputFileOperations::OpenForWrite(const std::filesystem::path& path,
                                                  FilePermissions permissions) {
    Result<FileDescriptor> opened = OutputFile::Open(path, permissions);
    // Every failure gets the same error code; the reason is only in the text.
    if (!opened)
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted), opened.Error());
    return std::move(*opened);
}

}  // namespace Engine
