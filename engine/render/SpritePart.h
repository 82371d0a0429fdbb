#pragma once

#include "engine/render/ScreenRect.h"
#include "engine/render/SvgPart.h"

#include <optional>

namespace Engine {

// Which part of a large sprite's raster a window frame needs: a backdrop zoomed past the screen, or
// one at the screen's edge, shows only part of itself, and its whole raster would only take memory.
// The part made reaches a margin past what shows, so that a pan within the margin draws from it
// instead of rasterising again.
class SpritePart {
public:
    // Rasters smaller than this are made whole.
    static constexpr long long FromBytes = 1ll << 20;
    // Parts are made out to whole steps of this many raster pixels.
    static constexpr int Grid = 32;

    // The pixels of a width x height raster drawn over rect that show within visible.
    static RasterRect Shown(int width, int height, const ScreenRect& rect, const ScreenRect& visible);
    // The part to make for what shows, margin raster pixels past it each way, out to the grid and within
    // the raster; nullopt when the raster is small or the part would be most of it (the whole is made).
    static std::optional<RasterRect> ToMake(int width, int height, const RasterRect& shown, int margin);
};

}  // namespace Engine
