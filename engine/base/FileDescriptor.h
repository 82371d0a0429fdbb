#pragma once

namespace Engine {

// Owns one open file descriptor and closes it when dropped, so that no path out of a function (an
// error thrown half-way included) leaks it. Move-only.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes ownership of descriptor (a negative one means none).
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool IsOpen() const { return _descriptor >= 0; }
    int Get() const { return _descriptor; }

    // Closes now; the errno of a failed close (0 when it closed or there was nothing to close). The
    // handle is empty afterwards either way: a descriptor is never closed twice.
    int Close() noexcept;

private:
    int _descriptor = -1;
};

}  // namespace Engine
