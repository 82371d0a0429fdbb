#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The device's unique identifier: created once per data directory and kept there in "device-id", so it
// stays the same across runs until the platform supplies its own. It names the player's save, so it is
// kept twice: "device-id" holds the identifier, "device-id.check" a copy with its digest. A damaged or
// missing one of the two is restored from the other.
class DeviceIdentifier {
public:
    struct Reading {
        std::string Id;
        // Set when the identifier cannot be trusted to name the player's save: no stored one could be
        // used (this one was made now, or for this run only), or an older game's folder holds it
        // without a checked copy, so that a damaged file cannot be told from a whole one.
        bool Unconfirmed = false;
    };

    // The identifier of the current data directory (DataDirectory::Get), created on first use. A stored
    // value that is not a safe file name, or that its checked copy contradicts, gives way to the copy;
    // with neither usable a new one replaces them (with a warning). A stored file that cannot be read
    // is left alone. Without a usable data directory or a readable stored value the identifier lasts
    // for this run only (with an error logged). The stored files are written durably.
    static Reading Read();
    static std::string Get() { return Read().Id; }

    // Stores id (a safe name) as the identifier of the current data directory, in both files: a save
    // found after the identifier was lost is adopted that way. Whether it was stored.
    static bool Adopt(std::string_view id);

    // A plain, safe file name: 1 to 64 of letters, digits, '-', '_' and '.', and not "." or "..".
    static bool IsSafeName(std::string_view name);

    static constexpr std::string_view FileName = "device-id";
    static constexpr std::string_view CheckedCopyName = "device-id.check";
    static constexpr std::size_t MaxLength = 64;
};

}  // namespace Engine
