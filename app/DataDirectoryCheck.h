#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tavlin {

// Sets up the data directory of a run (the given folder, else the usual choice) before anything opens a
// file in it: made if missing. The reason it cannot be used (a file in its path, no permission), or
// nothing.
std::optional<std::string> PrepareDataDirectory(const std::optional<std::filesystem::path>& folder);

}  // namespace Tavlin
