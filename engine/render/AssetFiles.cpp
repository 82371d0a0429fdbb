/*
 * Resolves relative asset paths against one root folder, reads whole files and lists folders. The
 * root is the folder fixed at build time unless an override is set; a mutex guards the override,
 * so it can change while other threads read. Read and List check the path before they touch the
 * disk.
 */
#include "engine/render/AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

namespace Engine {
namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

// Returns a copy, because a reference to the override could change once the lock is released. The
// mutex is not recursive, so this must not be called with it held.
std::filesystem::path AssetFiles::Root() {
    std::lock_guard lock(RootMutex());
    if (RootOverride()) {
        return *RootOverride();
    }
    return std::filesystem::path(TAVLIN_ASSETS_DIR);
}

// An empty optional brings back the folder fixed at build time.
void AssetFiles::SetRoot(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(RootMutex());
    RootOverride() = std::move(root);
}

bool AssetFiles::IsSafeRelativePath(std::string_view relativePath) {
    const std::filesystem::path path{std::string(relativePath)};
    // The root name test catches a Windows path such as "C:file", which has a drive but is not
    // absolute.
    if (relativePath.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Whole path parts are compared, so "a..b" passes while "UI/../x" is refused even though it
    // would end inside the root.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<std::vector<std::uint8_t>> AssetFiles::Read(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        return std::nullopt;
    }
    std::ifstream file(Root() / std::string(relativePath), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes;
}

std::vector<std::string> AssetFiles::List(std::string_view relativeFolder) {
    std::vector<std::string> result;
    if (!IsSafeRelativePath(relativeFolder)) {
        return result;
    }
    // With the error code, a missing folder gives an empty list instead of an exception.
    std::error_code error;
    const std::filesystem::path folder = Root() / std::string(relativeFolder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            result.push_back((std::filesystem::path(std::string(relativeFolder)) / entry.path().filename()).generic_string());
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace Engine
