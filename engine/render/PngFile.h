#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace Engine {

// Tightly packed 8-bit RGB pixels, top row first.
struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// Writes tightly packed 8-bit RGB pixels (top row first) as a PNG file, creating its folder. Tools and
// tests that capture pictures from outside the renderer (a window dump) save them through this, and
// tests read screenshots back with ReadRgb.
class PngFile {
public:
    static Result<void> WriteRgb(const std::filesystem::path& file, int width, int height,
                                 std::span<const unsigned char> rgb);
    static Result<RgbPicture> ReadRgb(const std::filesystem::path& file);
};

}  // namespace Engine
