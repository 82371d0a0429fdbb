/*
 * Picks the data directory from the first source that is set: the override, then the environment,
 * then the working directory. Resolve only computes the path, and Get also creates it. The mutex
 * guards the override alone.
 */
#include "engine/base/DataDirectory.h"

#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

// A function-local static is built on first use, so it works even during static initialisation
// elsewhere.
std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> directory;
    return directory;
}

// A variable set to an empty string counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve() {
    {
        std::lock_guard lock(OverrideMutex());
        if (Override()) {
            // The copy is made while the lock is still held.
            return *Override();
        }
    }
    if (const char* dir = NonEmptyEnv("TAVLIN_DATA_DIR")) {
        return dir;
    }
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        return std::filesystem::path(xdg) / "tavlin";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / "tavlin";
    }
    return std::filesystem::current_path() / "tavlin-data";
}

std::filesystem::path DataDirectory::Get() {
    std::filesystem::path directory = Resolve();
    std::filesystem::create_directories(directory);
    return directory;
}

void DataDirectory::SetOverride(std::optional<std::filesystem::path> directory) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(directory);
}

}  // namespace Engine
