#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Result.h"

namespace Tavlin {

// Sets up the data directory of a run (the given folder, else the usual choice) before anything opens a
// file in it: made if missing. A failure says why it cannot be used (a file in its path, no permission).
Engine::Result<void> PrepareDataDirectory(const std::optional<std::filesystem::path>& folder);

}  // namespace Tavlin
