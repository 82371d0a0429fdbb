#pragma once

#include "support/FileText.h"
#include "support/TemporaryFolder.h"

#include <filesystem>

namespace TavlinTest {

// The shipped definition tables.
inline std::filesystem::path ShippedDefinitions() {
    return std::filesystem::path(TAVLIN_SOURCE_DIR) / "assets" / "Definitions";
}

}  // namespace TavlinTest
