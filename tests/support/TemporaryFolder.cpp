/*
 * Makes a uniquely named folder under the test root, writes files into it on request and deletes
 * the whole tree at the end unless it was kept.
 */
#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace TavlinTest {

namespace {

// Where GoogleTest keeps its own temporary files when told ($TEST_TMPDIR), else the system's folder.
std::filesystem::path SandboxRoot() {
    if (const char* root = std::getenv("TEST_TMPDIR"); root != nullptr && *root != '\0')
        return root;
    return std::filesystem::temp_directory_path();
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    // mkdtemp replaces the six X in place, so it needs a writable string, and pattern afterwards
    // holds the real name, such as tavlin-test-a1B2c3.
    std::string pattern = (SandboxRoot() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (_kept)
        return;
    // With an error_code a file system error is reported instead of thrown; an exception leaving
    // this destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TemporaryFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((_path / relative).parent_path());
    std::ofstream(_path / relative, std::ios::binary) << text;
}

}  // namespace TavlinTest
