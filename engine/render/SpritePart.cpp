/*
 * Works out which rectangle of a raster is worth rasterising when only some of it is on screen.
 * Shown maps the visible screen area into raster pixels, and ToMake widens that result by a margin
 * and the grid, or declines when the whole raster should be made.
 */
#include "engine/render/SpritePart.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RasterRect SpritePart::Shown(int width, int height, const ScreenRect& rect, const ScreenRect& visible) {
    if (rect.IsEmpty() || visible.IsEmpty() || width <= 0 || height <= 0)
        return {};
    const double perX = width / static_cast<double>(rect.Width);
    const double perY = height / static_cast<double>(rect.Height);
    // One pixel more on each side: the filtering samples the neighbours of the pixels at the edge.
    const auto low = [](double value, int limit) {
        // With two raster pixels per screen pixel, an edge 100.2 in lies at 200.4 and gives 199.
        return std::clamp(static_cast<int>(std::floor(value)) - 1, 0, limit);
    };
    const auto high = [](double value, int limit) {
        return std::clamp(static_cast<int>(std::ceil(value)) + 1, 0, limit);
    };
    const int left = low((visible.X - rect.X) * perX, width);
    const int top = low((visible.Y - rect.Y) * perY, height);
    const int right = high((visible.Right() - rect.X) * perX, width);
    const int bottom = high((visible.Bottom() - rect.Y) * perY, height);
    return RasterRect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

std::optional<RasterRect> SpritePart::ToMake(int width, int height, const RasterRect& shown, int margin) {
    // At four bytes a pixel, 512 x 512 is exactly the limit and goes on.
    if (static_cast<long long>(width) * height * 4 < FromBytes || shown.Area() <= 0)
        return std::nullopt;
    // With a margin of 16, showing 100 to 300 starts at 84, rounded down to 64, and ends at 316,
    // rounded up to 320.
    const int left = std::max(0, (shown.X - margin) / Grid * Grid);
    const int top = std::max(0, (shown.Y - margin) / Grid * Grid);
    const int right = std::min(width, (shown.X + shown.Width + margin + Grid - 1) / Grid * Grid);
    const int bottom = std::min(height, (shown.Y + shown.Height + margin + Grid - 1) / Grid * Grid);
    const RasterRect part{left, top, right - left, bottom - top};
    // Three quarters of the area or more counts as most of it.
    if (part.Area() * 4 >= static_cast<long long>(width) * height * 3)
        return std::nullopt;
    return part;
}

}  // namespace Engine
