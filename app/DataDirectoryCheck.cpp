/*
 * Turns an exception from DataDirectory::Get into a failed Result, after setting the override so
 * that Get works with the given folder.
 */
#include "app/DataDirectoryCheck.h"

#include <exception>

#include "engine/base/DataDirectory.h"

namespace Tavlin {

Engine::Result<void> PrepareDataDirectory(const std::optional<std::filesystem::path>& folder) {
    if (folder)
        Engine::DataDirectory::SetOverride(*folder);
    try {
        Engine::DataDirectory::Get();
    } catch (const std::exception& error) {
        return Engine::Failure{error.what()};
    }
    return {};
}

}  // namespace Tavlin
