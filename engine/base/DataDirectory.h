#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// The persistent data directory: save files, log.txt, preferences and the device id live here.
// Chosen, in this order, by an override (command line), $TAVLIN_DATA_DIR, $XDG_DATA_HOME/tavlin,
// ~/.local/share/tavlin. The directory is created on first use.
class DataDirectory {
public:
    // The directory in use; created if it does not exist yet. Throws std::filesystem::filesystem_error
    // when it cannot be created.
    static std::filesystem::path Get();

    // Overrides the choice for the rest of the process (or until cleared with std::nullopt).
    static void SetOverride(std::optional<std::filesystem::path> directory);

    // The directory that Get would use, without creating it.
    static std::filesystem::path Resolve();
};

}  // namespace Engine
