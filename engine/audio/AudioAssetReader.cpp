/*
 * Builds readers whose lambdas turn a relative path into a listing, bytes or a file location. One
 * kind forwards to ResourceStore and repacks its bytes; the other walks and opens files below a
 * root that each lambda holds by value, so the reader does not depend on the caller's string.
 * Failure comes back as an empty or shortened list or as nullopt and is not logged here, which
 * leaves the report to the caller.
 */
#include "engine/audio/AudioAssetReader.h"

#include "engine/base/ResourceStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace Engine {

namespace fs = std::filesystem;

AudioAssetReader AudioAssetReader::FromResources() {
    AudioAssetReader reader;
    reader.List = [](const std::string& folder) {
        std::vector<std::string> paths;
        // The store's names are joined to the folder, so "music" and "a.wav" become "music/a.wav",
        // the form that ReadBinary and ReadHead take.
        for (const std::string& name : ResourceStore::List(folder))
            paths.push_back(folder + "/" + name);
        return paths;
    };
    reader.ReadBinary = [](const std::string& path) -> std::optional<std::vector<std::byte>> {
        const auto raw = ResourceStore::ReadBinary(path);
        if (!raw)
            return std::nullopt;
        // A std::uint8_t turns into a std::byte only through a cast, so the bytes are copied one
        // by one into a second buffer.
        std::vector<std::byte> bytes(raw->size());
        std::transform(raw->begin(), raw->end(), bytes.begin(),
                       [](std::uint8_t b) { return static_cast<std::byte>(b); });
        return bytes;
    };
    reader.Locate = [](const std::string& path) -> std::optional<std::filesystem::path> {
        auto file = ResourceStore::Locate(path);
        if (!file)
            return std::nullopt;
        return *file;
    };
    reader.ReadHead = [](const std::string& path,
                         std::size_t maxBytes) -> std::optional<std::vector<std::byte>> {
        const auto raw = ResourceStore::ReadBinaryHead(path, maxBytes);
        if (!raw)
            return std::nullopt;
        std::vector<std::byte> bytes(raw->size());
        std::transform(raw->begin(), raw->end(), bytes.begin(),
                       [](std::uint8_t b) { return static_cast<std::byte>(b); });
        return bytes;
    };
    return reader;
}

// Locate stays unset here, so a clip library using this reader makes clips without a file to
// stream from.
AudioAssetReader AudioAssetReader::FromDirectory(std::string root) {
    AudioAssetReader reader;
    reader.List = [root](const std::string& folder) {
        std::vector<std::string> paths;
        if (!ResourceStore::IsSafePath(folder))
            return paths;
        std::error_code ec;
        const fs::path base(root);
        // The error_code forms keep a missing folder from throwing. A failed step ends the walk,
        // and the paths found before it are still returned.
        for (fs::recursive_directory_iterator it(base / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Paths are made relative to the root, not to the folder, with forward slashes: root
            // "assets" and file "assets/music/a.wav" give "music/a.wav", which can go straight
            // back into ReadBinary.
            if (it->is_regular_file(ec))
                paths.push_back(fs::relative(it->path(), base, ec).generic_string());
        }
        // Directory iteration has no fixed order; sorting makes it repeatable, which matters where
        // two files share a clip name and the first one wins.
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    reader.ReadBinary = [root](const std::string& path) -> std::optional<std::vector<std::byte>> {
        if (!ResourceStore::IsSafePath(path))
            return std::nullopt;
        // Opening at the end lets tellg give the size; the seek back to the start must come before
        // the read.
        std::ifstream in(fs::path(root) / path, std::ios::binary | std::ios::ate);
        if (!in)
            return std::nullopt;
        const std::streamoff size = in.tellg();
        if (size < 0)
            return std::nullopt;
        in.seekg(0);
        // One buffer of the file's size, read in one call.
        std::vector<std::byte> bytes(static_cast<std::size_t>(size));
        // An empty file skips the read and gives an empty vector, not nullopt; a read that comes
        // up short counts as a failure.
        if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
            return std::nullopt;
        return bytes;
    };
    reader.ReadHead = [root](const std::string& path,
                             std::size_t maxBytes) -> std::optional<std::vector<std::byte>> {
        if (!ResourceStore::IsSafePath(path))
            return std::nullopt;
        std::ifstream in(fs::path(root) / path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::vector<std::byte> head(maxBytes);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(maxBytes));
        // A file shorter than maxBytes sets the eof and fail bits but not bad, so only bad is an
        // error. gcount then trims the buffer: a 100-byte file asked for 512 returns 100 bytes.
        if (in.bad())
            return std::nullopt;
        head.resize(static_cast<std::size_t>(in.gcount()));
        return head;
    };
    return reader;
}

}  // namespace Engine
