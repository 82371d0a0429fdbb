#include "engine/base/ResourceStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/base/LogSink.h"

namespace Engine {

namespace {

// The files of one folder by name without extension (the first by name order for each), as they were
// when the folder was last written.
struct FolderIndex {
    std::filesystem::file_time_type Written;
    std::map<std::string, std::filesystem::path> ByStem;
};

struct StoreState {
    std::mutex Mutex;
    std::filesystem::path Root = TAVLIN_ASSETS_DIR;
    // Resources named without extension are found through these, so that a sprite sheet's hundreds of
    // files are listed once, not once per sprite.
    std::map<std::filesystem::path, FolderIndex> Folders;
};

StoreState& State() {
    static StoreState state;
    return state;
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The resource path below the root, or a failure (with an error logged) when it would leave the root.
Result<std::filesystem::path> Resolve(std::string_view path) {
    if (!ResourceStore::IsSafePath(path)) {
        std::string message = "refused resource path \"" + std::string(path) +
                              "\": it must be relative and must not contain \"..\"";
        LogSink::Write(LogKind::Error, "ResourceStore: " + message);
        return Failure{std::move(message)};
    }
    return ResourceStore::Root() / std::filesystem::path(std::string(path));
}

Failure Missing(std::string_view path) {
    return Failure{"no resource \"" + std::string(path) + "\" below " + ResourceStore::Root().string()};
}

Failure Unreadable(const std::filesystem::path& file) {
    return Failure{"the resource file " + file.string() + " cannot be read"};
}

// Reads a whole file in one go into storage sized for it (a sprite sheet or a data table is read with
// one allocation, not grown byte by byte).
template <typename Container>
Result<Container> ReadWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream)
        return Unreadable(file);
    const std::streamoff size = stream.tellg();
    if (size < 0)
        return Unreadable(file);
    stream.seekg(0);
    Container content(static_cast<std::size_t>(size), typename Container::value_type{});
    if (size > 0 && !stream.read(reinterpret_cast<char*>(content.data()), size))
        return Unreadable(file);
    // A file that grew while being read keeps its first part; the next read sees the rest.
    return content;
}

}  // namespace

std::filesystem::path ResourceStore::Root() {
    std::lock_guard lock(State().Mutex);
    return State().Root;
}

void ResourceStore::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(State().Mutex);
    State().Root = std::move(root);
}

bool ResourceStore::IsSafePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    if (path.front() == '/' || path.front() == '\\')
        return false;
    const std::filesystem::path parsed{std::string(path)};
    if (parsed.is_absolute() || parsed.has_root_name())
        return false;
    // Split on both separators so "a\..\b" is caught as well.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

Result<std::string> ResourceStore::LoadText(std::string_view path) {
    const auto base = Resolve(path);
    if (!base)
        return Failure{base.Error()};
    static constexpr std::array<std::string_view, 4> Extensions = {".json", ".txt", ".bytes", ""};
    for (const std::string_view extension : Extensions) {
        std::filesystem::path candidate = *base;
        candidate += std::string(extension);
        if (IsRegularFile(candidate))
            return ReadWhole<std::string>(candidate);
    }
    return Missing(path);
}

Result<std::filesystem::path> ResourceStore::Locate(std::string_view path) {
    const auto full = Resolve(path);
    if (!full)
        return Failure{full.Error()};
    if (IsRegularFile(*full))
        return *full;
    const std::filesystem::path folder = full->parent_path();
    const std::string stem = full->filename().string();
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(folder, error);
    if (error)
        return Missing(path);
    {
        std::lock_guard lock(State().Mutex);
        const auto known = State().Folders.find(folder);
        if (known != State().Folders.end() && known->second.Written == written) {
            const auto found = known->second.ByStem.find(stem);
            if (found == known->second.ByStem.end())
                return Missing(path);
            return found->second;
        }
    }
    FolderIndex index{written, {}};
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!IsRegularFile(it->path()))
            continue;
        std::filesystem::path& first = index.ByStem[it->path().stem().string()];
        if (first.empty() || it->path() < first)
            first = it->path();
    }
    if (error)
        return Missing(path);
    Result<std::filesystem::path> match = Missing(path);
    if (const auto found = index.ByStem.find(stem); found != index.ByStem.end())
        match = found->second;
    // A folder written in the last second may be written again within the same timestamp tick, which
    // the index could not tell from its own: such a listing is used once and not kept.
    if (std::filesystem::file_time_type::clock::now() - written > std::chrono::seconds(1)) {
        std::lock_guard lock(State().Mutex);
        State().Folders.insert_or_assign(folder, std::move(index));
    }
    return match;
}

Result<std::vector<std::uint8_t>> ResourceStore::ReadBinary(std::string_view path) {
    const auto file = Locate(path);
    if (!file)
        return Failure{file.Error()};
    return ReadWhole<std::vector<std::uint8_t>>(*file);
}

Result<std::vector<std::uint8_t>> ResourceStore::ReadBinaryHead(std::string_view path, std::size_t maxBytes) {
    const auto file = Locate(path);
    if (!file)
        return Failure{file.Error()};
    std::ifstream stream(*file, std::ios::binary);
    if (!stream)
        return Unreadable(*file);
    std::vector<std::uint8_t> head(maxBytes);
    stream.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(maxBytes));
    if (stream.bad())
        return Unreadable(*file);
    head.resize(static_cast<std::size_t>(stream.gcount()));
    return head;
}

bool ResourceStore::Exists(std::string_view path) {
    return Locate(path).Ok();
}

std::vector<std::string> ResourceStore::List(std::string_view folder) {
    std::vector<std::string> names;
    std::filesystem::path directory;
    if (folder.empty() || folder == ".") {
        directory = Root();
    } else {
        const auto resolved = Resolve(folder);
        if (!resolved)
            return names;
        directory = *resolved;
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (IsRegularFile(it->path()))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
