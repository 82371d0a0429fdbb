#pragma once

#include <filesystem>
#include <string>

namespace Tavlin {

// Development utility: downloads one file, blocking.
class DownloadUtils {
public:
    // GETs url + "?=" + the local time in 100-nanosecond ticks since the year 1 (so no cache answers),
    // waiting up to 10 seconds, and writes the body to path. Failures are logged and leave path as it was.
    static void DownloadFile(const std::string& url, const std::filesystem::path& path);

    // The address DownloadFile requests at a given tick count.
    static std::string AddressAt(const std::string& url, long long ticks);

    // The current local date and time as 100-nanosecond ticks since 0001-01-01 00:00:00.
    static long long LocalTicksNow();
};

}  // namespace Tavlin
