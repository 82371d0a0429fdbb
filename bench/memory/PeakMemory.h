#pragma once

#include <fstream>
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

}  // namespace TavlinBench
