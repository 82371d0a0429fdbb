#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A rectangle of a raster, in its pixels.
struct RasterRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Contains(const RasterRect& other) const {
        return other.X >= X && other.Y >= Y && other.X + other.Width <= X + Width &&
               other.Y + other.Height <= Y + Height;
    }
    std::int64_t Area() const { return static_cast<std::int64_t>(Width) * Height; }
    bool operator==(const RasterRect&) const = default;
};

// Rewrites an SVG's root so that rasterising it draws only a part of the picture the whole would draw
// at a size: a large backdrop mostly off the screen need not be rasterised whole. Works for roots that
// state width and height in pixels and a view box, with the default aspect handling (the game's art);
// for any other the whole picture is drawn.
class SvgPart {
public:
    // Reads the root's sizes; nullopt when the root is not one this can rewrite.
    static std::optional<SvgPart> Read(const std::vector<std::uint8_t>& source);

    // The raster's pixel size the rasteriser makes when asked for width x height (it keeps the
    // picture's aspect, so one side may come out smaller).
    std::pair<int, int> RasterPixels(int width, int height) const;
    // The source to rasterise at part's size so that its pixels are those part covers in the raster
    // made for width x height.
    std::string Source(const std::vector<std::uint8_t>& source, int width, int height,
                       const RasterRect& part) const;

private:
    SvgPart() = default;

    std::size_t _rootStart = 0;  // the root tag, from '<' up to (not including) '>'
    std::size_t _rootEnd = 0;
    float _width = 0;
    float _height = 0;
    float _viewX = 0;
    float _viewY = 0;
    float _viewWidth = 0;
    float _viewHeight = 0;
};

}  // namespace Engine
