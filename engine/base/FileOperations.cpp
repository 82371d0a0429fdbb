/*
 * Turns POSIX file calls into operations that throw std::system_error on failure, with the errno
 * as its code. A durable write runs OpenForWrite, Write, Sync, Close and Rename in that order,
 * then SyncDirectory on the folder. The class holds no state; the open file travels between calls
 * in the caller's FileDescriptor.
 */
#include "engine/base/FileOperations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}
}  // namespace

FileDescriptor FileOperations::OpenForWrite(const std::filesystem::path& path, FilePermissions permissions) {
    // The mode, 0600 or 0644 before the umask, applies only when open creates the file; an
    // existing one is truncated but keeps its permissions.
    const mode_t mode =
        permissions == FilePermissions::OwnerOnly ? S_IRUSR | S_IWUSR : S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
    FileDescriptor descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!descriptor.IsOpen())
        ThrowErrno("cannot open", path);
    return descriptor;
}

void FileOperations::Write(const FileDescriptor& descriptor, std::string_view data) {
    // One write may take only part of the data: if 4 of 10 bytes go out, the next pass offers the
    // remaining 6. Empty data makes no call.
    while (!data.empty()) {
        const ssize_t written = ::write(descriptor.Get(), data.data(), data.size());
        if (written < 0) {
            // A signal came before any byte was written, so the same data is offered again.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "cannot write the save");
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileOperations::Sync(const FileDescriptor& descriptor) {
    if (::fsync(descriptor.Get()) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot sync the save");
}

void FileOperations::Close(FileDescriptor& descriptor) {
    // The error comes from the return value, and the handle is already empty when this throws, so
    // its destructor closes nothing.
    if (const int error = descriptor.Close(); error != 0)
        throw std::system_error(error, std::generic_category(), "cannot close the save");
}

void FileOperations::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowErrno("cannot rename " + from.string() + " to", to);
}

void FileOperations::Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) {
    // Unlike Rename, link never replaces: an existing newPath fails with EEXIST.
    if (::link(existing.c_str(), newPath.c_str()) != 0)
        ThrowErrno("cannot link " + existing.string() + " as", newPath);
}

void FileOperations::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        ThrowErrno("cannot remove", path);
}

void FileOperations::SyncDirectory(const std::filesystem::path& directory) {
    // fsync needs a descriptor, and a directory can only be opened for reading. O_DIRECTORY makes
    // the open fail on anything else.
    const FileDescriptor descriptor(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.IsOpen())
        ThrowErrno("cannot open the directory", directory);
    if (::fsync(descriptor.Get()) != 0)
        ThrowErrno("cannot sync", directory);
}

bool FileOperations::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> FileOperations::ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    // Opening a directory as a stream can succeed on Linux, so it is refused here; other
    // non-regular files get the same error code.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::system_error(std::make_error_code(std::errc::is_a_directory),
                                "not a file: " + path.string());
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        ThrowErrno("cannot read", path);
    std::ostringstream text;
    text << stream.rdbuf();
    // Checks the source stream, not text: inserting an empty file sets failbit on text, yet it is
    // a valid read giving an empty string.
    if (stream.bad())
        ThrowErrno("cannot read", path);
    return std::move(text).str();
}

std::vector<std::filesystem::path> FileOperations::List(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    // An error while advancing ends the loop, and the entries gathered until then are returned.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        entries.push_back(it->path());
    return entries;
}

std::optional<std::filesystem::file_time_type> FileOperations::LastWriteTime(
    const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

}  // namespace Engine
