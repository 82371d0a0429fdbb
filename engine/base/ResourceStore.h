#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace Engine {

// Read access to the game's bundled resources below one root folder (by default the assets folder the
// build names). Resource paths are relative, use "/" and may leave out the file extension.
// A path that is absolute or contains ".." is refused: the call logs an error and fails. A failed read
// says why: the path refused, no such resource, or a file that cannot be read.
class ResourceStore {
public:
    // The root folder; TAVLIN_ASSETS_DIR until SetRoot changes it.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    // The text of a resource named without extension: the first of "<path>.json", "<path>.txt",
    // "<path>.bytes" and "<path>" that is a file.
    static Result<std::string> LoadText(std::string_view path);

    // The bytes of a resource: the file at the path as given, or else the first file (by name order) in
    // that folder whose name without extension equals the last path part.
    static Result<std::vector<std::uint8_t>> ReadBinary(std::string_view path);

    // At most the first maxBytes bytes of a resource (by the rules of ReadBinary): enough to check a
    // file's header without reading it all.
    static Result<std::vector<std::uint8_t>> ReadBinaryHead(std::string_view path, std::size_t maxBytes);

    // The names (with extension, sorted) of the files directly inside a resource folder; empty when the
    // folder does not exist.
    static std::vector<std::string> List(std::string_view folder);

    // Whether a resource exists, by the rules of ReadBinary.
    static bool Exists(std::string_view path);

    // The full file path of a resource (by the rules of ReadBinary).
    static Result<std::filesystem::path> Locate(std::string_view path);

    // Whether a resource path stays below the root: relative, no ".." part, no NUL.
    static bool IsSafePath(std::string_view path);
};

}  // namespace Engine
