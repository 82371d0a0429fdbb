#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The device's unique identifier: created once per data directory and kept there in "device-id", so it
// stays the same across runs until the platform supplies its own.
class DeviceIdentifier {
public:
    // The identifier of the current data directory (DataDirectory::Get), created on first use. A stored
    // value that is not a safe file name is replaced by a new one (with a warning); a stored file that
    // cannot be read is left alone. Without a usable data directory or a readable stored value the
    // identifier lasts for this run only (with an error logged). The stored file is written durably.
    static std::string Get();

    // A plain, safe file name: 1 to 64 of letters, digits, '-', '_' and '.', and not "." or "..".
    static bool IsSafeName(std::string_view name);

    static constexpr std::string_view FileName = "device-id";
    static constexpr std::size_t MaxLength = 64;
};

}  // namespace Engine
