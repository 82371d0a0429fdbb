#include "engine/base/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine {

DataDirectoryLock::Attempt DataDirectoryLock::TryAcquire(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / FileName;
    // Close-on-exec: a program the game starts must not keep the lock after the game has gone.
    FileDescriptor descriptor(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!descriptor.IsOpen())
        return {nullptr, false, "cannot open " + file.string() + ": " + std::strerror(errno)};
    if (::flock(descriptor.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            return {nullptr, true, "a game is running with the data directory " + directory.string()};
        return {nullptr, false, "cannot lock " + file.string() + ": " + std::strerror(error)};
    }
    // The holder's process id, for a person looking at the file; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor.Get(), 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::write(descriptor.Get(), pid.data(), pid.size());
    }
    return {std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(std::move(descriptor))), false, {}};
}

}  // namespace Engine
