#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// How audio reaches the game's assets: list a folder and read a file by its path relative to the asset root.
// The default reads the files under the asset folder; tests and tools swap in their own functions.
struct AudioAssetReader {
    // Relative paths of the files in a folder, sorted.
    std::function<std::vector<std::string>(const std::string& folder)> List;
    // The bytes of one file, or nothing when it cannot be read.
    std::function<std::optional<std::vector<std::byte>>(const std::string& path)> ReadBinary;
    // At most the first bytes of one file (its header); optional: without it clips are read whole at once.
    std::function<std::optional<std::vector<std::byte>>(const std::string& path, std::size_t maxBytes)>
        ReadHead;
    // The file behind a path, for players that stream long clips from it; optional.
    std::function<std::optional<std::filesystem::path>(const std::string& path)> Locate;

    // Reads through the engine's resource store (the game's asset folder).
    static AudioAssetReader FromResources();
    // Reads below a given folder; paths that climb out of it are refused.
    static AudioAssetReader FromDirectory(std::string root);
};

}  // namespace Engine
