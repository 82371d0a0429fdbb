#pragma once

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>

namespace TavlinBench {

// A field of /proc/self/status in kilobytes ("VmHWM" = the peak resident set, "VmRSS" = now); -1 when
// the system has no such file (not Linux).
inline long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

// The C library's heap: bytes in live blocks (its own mappings included) and bytes it holds free.
struct Heap {
    long UsedKilobytes = -1;
    long FreeKilobytes = -1;
};

inline Heap HeapKilobytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return Heap{static_cast<long>((info.uordblks + info.hblkhd) / 1024),
                static_cast<long>(info.fordblks / 1024)};
#else
    return Heap{};
#endif
}

}  // namespace TavlinBench
