/*
 * Gives the definition tests the folder of the definition tables and a way to read a whole file.
 */
#pragma once

#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace TavlinTest {

// The shipped definition tables.
inline std::filesystem::path ShippedDefinitions() {
    return std::filesystem::path(TAVLIN_SOURCE_DIR) / "assets" / "Definitions";
}

inline std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings as stored; a file that can't be opened reads as an empty
    // string.
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

}  // namespace TavlinTest
