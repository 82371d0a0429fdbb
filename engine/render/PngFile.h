#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"

struct SDL_Surface;

namespace Engine {

// Tightly packed 8-bit RGB pixels, top row first.
struct RgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// PNG files of pictures the game shows. Every screenshot is written here, under OutputFile's rule: an
// existing regular file or a new one in an existing folder, never through a symbolic link. Tests read
// screenshots back with ReadRgb.
class PngFile {
public:
    // Writes the surface as a PNG file.
    static Result<void> Write(SDL_Surface& surface, const std::filesystem::path& file);

    // Writes tightly packed 8-bit RGB pixels (top row first), creating the file's folder first. Tools
    // and tests that capture pictures from outside the renderer (a window dump) save them through this.
    static Result<void> WriteRgb(const std::filesystem::path& file, int width, int height,
                                 std::span<const unsigned char> rgb);
    static Result<RgbPicture> ReadRgb(const std::filesystem::path& file);
};

}  // namespace Engine
