#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/base/Result.h"

namespace Engine {

// Writes tightly packed 8-bit RGB pixels (top row first) as a PNG file, creating its folder. Tools and
// tests that capture pictures from outside the renderer (a window dump) save them through this.
class PngFile {
public:
    static Result<void> WriteRgb(const std::filesystem::path& file, int width, int height,
                                 std::span<const unsigned char> rgb);
};

}  // namespace Engine
