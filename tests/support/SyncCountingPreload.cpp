// Loaded into the game binary with LD_PRELOAD by the start-up writes test: every call that forces
// data to the disk (fsync, fdatasync, syncfs, sync_file_range, msync, sync) is passed on and noted as
// one line "<call> <file>" appended to the file named by TAVLIN_SYNC_REPORT. A line is appended at
// once, so the report is whole however the process ends, and from any thread.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void Note(const char* call, int descriptor) {
    const char* report = std::getenv("TAVLIN_SYNC_REPORT");
    if (report == nullptr || *report == '\0')
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[1024] = "?";
    if (descriptor >= 0) {
        const ssize_t length = ::readlink(link, target, sizeof target - 1);
        target[length > 0 ? length : 0] = '\0';
    }
    char line[1200];
    const int size = std::snprintf(line, sizeof line, "%s %s\n", call, target);
    const int file = ::open(report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    if (size > 0 && ::write(file, line, static_cast<std::size_t>(size)) < 0) {
    }
    ::close(file);
}

}  // namespace

extern "C" {

int fsync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fsync");
    Note("fsync", descriptor);
    return next(descriptor);
}

int fdatasync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Note("fdatasync", descriptor);
    return next(descriptor);
}

int syncfs(int descriptor) {
    static const auto next = Next<int (*)(int)>("syncfs");
    Note("syncfs", descriptor);
    return next(descriptor);
}

int sync_file_range(int descriptor, off64_t offset, off64_t bytes, unsigned int flags) {
    static const auto next = Next<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    Note("sync_file_range", descriptor);
    return next(descriptor, offset, bytes, flags);
}

int msync(void* address, size_t length, int flags) {
    static const auto next = Next<int (*)(void*, size_t, int)>("msync");
    Note("msync", -1);
    return next(address, length, flags);
}

void sync() {
    static const auto next = Next<void (*)()>("sync");
    Note("sync", -1);
    next();
}
}
