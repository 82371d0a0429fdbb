/*
 * Reads and replaces whole files through binary streams, so line endings are not translated.
 */
#include "support/FileText.h"

#include <fstream>
#include <sstream>

namespace TavlinTest {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets only the string stream's fail state; the result is still "".
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

}  // namespace TavlinTest
