#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TavlinTest {

// The bytes of a file as they are (empty when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Replaces the file by exactly these bytes.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

}  // namespace TavlinTest
