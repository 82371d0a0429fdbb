#include "engine/base/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Engine {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    Close();
}

int FileDescriptor::Close() noexcept {
    if (_descriptor < 0)
        return 0;
    // Not retried on EINTR: on Linux the descriptor is gone whatever close answers.
    const int result = ::close(std::exchange(_descriptor, -1));
    return result == 0 ? 0 : errno;
}

}  // namespace Engine
