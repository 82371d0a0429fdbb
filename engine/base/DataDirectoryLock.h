#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/FileDescriptor.h"

namespace Engine {

// The running game's claim on its data directory: an exclusive lock (flock) on "game.lock" in it,
// held for as long as the object lives. The system drops the lock when the process ends however it
// ends, so a crashed game never leaves a stale one behind. Tools that rewrite the save (export,
// import) take it too and refuse to run while a game holds it.
class DataDirectoryLock {
public:
    static constexpr std::string_view FileName = "game.lock";

    // How an attempt went, one of three outcomes a caller tells apart (so more than an Engine::Result):
    // the lock is taken (Lock set), another process holds it (HeldElsewhere, Error saying so), or it
    // cannot be taken at all (Error says why).
    struct Attempt {
        std::unique_ptr<DataDirectoryLock> Lock;
        // Set when another process holds the lock.
        bool HeldElsewhere = false;
        std::string Error;
    };

    // Takes the lock of the directory without waiting.
    static Attempt TryAcquire(const std::filesystem::path& directory);

private:
    explicit DataDirectoryLock(FileDescriptor descriptor) : _descriptor(std::move(descriptor)) {}

    FileDescriptor _descriptor;  // closing it drops the lock
};

}  // namespace Engine
