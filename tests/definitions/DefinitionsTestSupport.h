#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace TavlinTest {

// The shipped definition tables.
inline std::filesystem::path ShippedDefinitions() {
    return std::filesystem::path(TAVLIN_SOURCE_DIR) / "assets" / "Definitions";
}

// A fresh folder below the system's temporary folder, removed again on destruction.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() / ("tavlin-definitions-" + std::to_string(random()) + "-" +
                                                          std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

}  // namespace TavlinTest
