#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads files below the game's assets folder for the renderer (sprites, atlases).
// The folder is the build's assets/ unless the command line names another one.
class AssetFiles {
public:
    static std::filesystem::path Root();
    static void SetRoot(std::optional<std::filesystem::path> root);

    // The bytes of a file given by its path relative to the root ("Sprites/UI/Panel.svg").
    // Paths that leave the root (absolute, "..") are refused and read as missing.
    static std::optional<std::vector<std::uint8_t>> Read(std::string_view relativePath);
    // Relative paths of the regular files directly inside a folder of the root, sorted.
    static std::vector<std::string> List(std::string_view relativeFolder);
    // Whether a relative path stays inside the root.
    static bool IsSafeRelativePath(std::string_view relativePath);
};

}  // namespace Engine
