#pragma once

#include <filesystem>
#include <string>

namespace TavlinTest {

// The bytes of a file as they are (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// Replaces the file by exactly these bytes.
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace TavlinTest
