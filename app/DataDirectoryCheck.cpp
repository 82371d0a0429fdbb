#include "app/DataDirectoryCheck.h"

#include <exception>

#include "engine/base/DataDirectory.h"

namespace Tavlin {

std::optional<std::string> PrepareDataDirectory(const std::optional<std::filesystem::path>& folder) {
    if (folder)
        Engine::DataDirectory::SetOverride(*folder);
    try {
        Engine::DataDirectory::Get();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace Tavlin
