#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The game's vector icon drawn to PNG files, for the icon theme a desktop package installs.
class IconRaster {
public:
    // Rasterises the SVG resource at size × size and writes it as a PNG to file; false (with the
    // reason in error) when the image is missing, cannot be drawn or the file cannot be written.
    static bool WritePng(std::string_view svgResource, int size, const std::filesystem::path& file,
                         std::string* error = nullptr);
};

}  // namespace Engine
