#pragma once

#include "engine/render/SdlHandles.h"
#include "engine/render/SvgPart.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// An image that UI images and world sprites draw. Bitmaps (PNG) are decoded once; vector images (SVG)
// keep their source and are rasterised at the pixel size they are drawn at, the rasters kept in the
// shared SpriteRasterCache, which is bounded by bytes.
class Sprite {
public:
    // Decodes an image file's bytes; returns nothing when they are not a readable image.
    static std::shared_ptr<Sprite> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
    // Wraps an existing surface (generated art, tests).
    static std::shared_ptr<Sprite> FromSurface(std::string name, SurfacePtr surface);

    const std::string& Name() const { return _name; }
    // Size of the image as authored, in pixels (an SVG's own width and height).
    int Width() const { return _width; }
    int Height() const { return _height; }
    float Aspect() const {
        return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
    }
    bool IsVector() const { return _isVector; }
    // Unique for the life of the process; renderers key their texture caches by it.
    std::uint64_t Id() const { return _id; }

    // The pixels to draw at a size. Bitmaps ignore the size; vectors rasterise (and cache) at it,
    // rounded up to a step (8 pixels when small, an eighth of the power of two below when large)
    // so that small size changes reuse one raster.
    // Returns nullptr when rasterising fails. A vector's raster stays valid until the raster cache drops
    // it for a newer one: use it at once (upload it) rather than keep it.
    SDL_Surface* SurfaceFor(int width, int height) const;
    // Lets the raster SurfaceFor made for a size go (a vector's; a bitmap keeps its pixels): for a
    // renderer that has uploaded it and keeps the texture, the raster would be a second copy.
    void ReleaseSurface(int width, int height) const;
    // The raster size SurfaceFor would use for a requested size.
    std::pair<int, int> RasterSize(int width, int height) const;
    // Whether a part of a raster can be rasterised alone (a vector with a plain root).
    bool HasRasterParts() const { return _parts.has_value(); }
    // The pixel size of the raster SurfaceFor makes for a requested size.
    std::pair<int, int> RasterPixels(int width, int height) const;
    // The part of that raster, rasterised alone (not cached: the caller uploads it); nullptr when the
    // sprite has no parts or rasterising fails. It may come out a pixel larger than the part.
    SurfacePtr RasterPart(int width, int height, const RasterRect& part) const;

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

private:
    Sprite() = default;

    std::string _name;
    std::uint64_t _id = 0;
    bool _isVector = false;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _source;
    std::optional<SvgPart> _parts;
    SurfacePtr _bitmap;
    mutable bool _reportedBroken = false;  // a picture that will not rasterise is reported once
};

}  // namespace Engine
