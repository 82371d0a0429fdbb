#include "engine/base/InstalledAssets.h"

#include <system_error>

namespace Engine {

std::filesystem::path InstalledAssets::RunningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::optional<std::filesystem::path> InstalledAssets::Find(const std::filesystem::path& executable,
                                                           const std::filesystem::path& relativeToBinary) {
    if (executable.empty() || relativeToBinary.empty() || relativeToBinary.is_absolute())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path folder = (executable.parent_path() / relativeToBinary).lexically_normal();
    // The definitions are what every start reads first; a folder without them is not the game's.
    if (!std::filesystem::is_directory(folder / "Definitions", error))
        return std::nullopt;
    return folder;
}

}  // namespace Engine
