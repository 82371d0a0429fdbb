#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Engine {

// The game's vector icon drawn to PNG files, for the icon theme a desktop package installs.
class IconRaster {
public:
    // Rasterises the SVG resource at size × size and writes it as a PNG to file; a failure when the
    // image is missing, cannot be drawn or the file cannot be written.
    static Result<void> WritePng(std::string_view svgResource, int size, const std::filesystem::path& file);
};

}  // namespace Engine
