#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// Where an installed game keeps its assets: beside its binary's install prefix (for example
// /usr/bin/tavlin reads /usr/share/tavlin), so that a package can be moved to any prefix.
class InstalledAssets {
public:
    // The running program's own file (from /proc/self/exe); empty when the system does not say.
    static std::filesystem::path RunningExecutable();

    // The assets folder at relativeToBinary from the folder holding executable, when it exists and
    // holds the game's definitions; nothing otherwise (a build tree, where the build names the folder).
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& executable,
                                                     const std::filesystem::path& relativeToBinary);
};

}  // namespace Engine
