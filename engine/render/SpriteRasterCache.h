#pragma once

#include "engine/render/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

namespace Engine {

// The rasters of vector sprites, shared by every sprite and bounded by bytes: when a new raster would
// pass the budget, the least recently used ones go. Renderers upload a raster to a texture and draw
// that, so a raster is needed again only after its texture was dropped; a small budget keeps these
// copies from adding up while the camera zooms through many sizes.
class SpriteRasterCache {
public:
    static constexpr std::size_t DefaultBudgetBytes = 2u << 20;
    // Rasters larger than this (a backdrop at screen size) are worth little here: their texture
    // outlives them, so they are kept only until the next raster arrives.
    static constexpr std::size_t LargeRasterBytes = 256u << 10;

    // The process-wide cache; it outlives every sprite (sprites forget their rasters when they die).
    static SpriteRasterCache& Shared();

    // The raster of a sprite at a pixel size, marked as just used; nullptr when it is not cached.
    SDL_Surface* Find(std::uint64_t spriteId, int width, int height);
    // Keeps a raster and returns it. A large raster left from before goes, then older rasters until
    // the cache fits its budget again; the newest one stays even when it alone is larger. The pointer stays
    // valid until a later Insert drops it, so callers use it at once.
    SDL_Surface* Insert(std::uint64_t spriteId, int width, int height, SurfacePtr raster);
    // Drops every raster of a sprite, or its raster at one size.
    void Forget(std::uint64_t spriteId);
    void Forget(std::uint64_t spriteId, int width, int height);
    void Clear();

    // The whole cache's bound, and the size above which a raster is kept only while it is the newest.
    void SetBudget(std::size_t bytes, std::size_t largeBytes = LargeRasterBytes);
    std::size_t Budget() const;
    // Bytes of pixels now held, and the number of rasters.
    std::size_t Bytes() const;
    std::size_t Count() const;

    SpriteRasterCache() = default;
    SpriteRasterCache(const SpriteRasterCache&) = delete;
    SpriteRasterCache& operator=(const SpriteRasterCache&) = delete;

private:
    using Key = std::tuple<std::uint64_t, int, int>;
    struct Entry {
        Key Id;
        SurfacePtr Raster;
        std::size_t Bytes = 0;
    };
    // Drops the oldest rasters until the budget holds, keeping at least the newest.
    void Trim();

    mutable std::mutex _mutex;
    std::list<Entry> _recent;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> _index;
    std::size_t _bytes = 0;
    std::size_t _budget = DefaultBudgetBytes;
    std::size_t _largeBytes = LargeRasterBytes;
};

}  // namespace Engine
