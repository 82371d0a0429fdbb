#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The running game's claim on its data directory: an exclusive lock (flock) on "game.lock" in it,
// held for as long as the object lives. The system drops the lock when the process ends however it
// ends, so a crashed game never leaves a stale one behind. Tools that rewrite the save (export,
// import) take it too and refuse to run while a game holds it.
class DataDirectoryLock {
public:
    static constexpr std::string_view FileName = "game.lock";

    struct Result {
        std::unique_ptr<DataDirectoryLock> Lock;
        // Set when another process holds the lock.
        bool HeldElsewhere = false;
        std::string Error;
    };

    // Takes the lock of the directory without waiting.
    static Result TryAcquire(const std::filesystem::path& directory);

    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor;
};

}  // namespace Engine
