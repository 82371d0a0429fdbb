#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace TavlinTest {

// A fresh folder of its own below $TEST_TMPDIR (else the system's temporary folder), removed with all
// it holds when the object goes, unless Keep was called. Tests, benchmarks and probes use it for every
// data folder they make, so that runs side by side never share one and none is left behind.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "tavlin-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Writes a file below the folder, creating its folders.
    void Write(const std::filesystem::path& relative, const std::string& text) const;

    // Leaves the folder in place when the object goes (to look at what a failed run left).
    void Keep() { _kept = true; }

private:
    std::filesystem::path _path;
    bool _kept = false;
};

}  // namespace TavlinTest
