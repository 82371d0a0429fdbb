#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace TavlinTest {

// A fresh folder below the test temp folder, removed again on destruction.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "tavlin-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes a file below the folder, creating its folders.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

}  // namespace TavlinTest
