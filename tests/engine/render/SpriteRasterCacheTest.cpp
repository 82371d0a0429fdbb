/*
 * Checks how a cache of sprite rasters, looked up by id, width and height, keeps to a byte budget.
 * Inserting may drop older rasters, and a successful Find counts as a use, so lookups change which
 * one goes next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/SpriteRasterCache.h"

namespace {

using Engine::SpriteRasterCache;
using Engine::SurfacePtr;

SurfacePtr Raster(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

constexpr std::size_t BytesOf(int width, int height) {
    // Four bytes per pixel match the 32-bit format made by Raster: 16 by 16 gives 1,024 bytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

TEST(SpriteRasterCache, DropsTheLeastRecentlyUsedRastersPastItsBudget) {
    SpriteRasterCache cache;
    // The budget holds exactly three of the small rasters, 3,072 bytes, so a fourth must push one
    // out.
    cache.SetBudget(3 * BytesOf(16, 16), BytesOf(64, 64));
    for (int id = 1; id <= 3; ++id)
        ASSERT_NE(cache.Insert(id, 16, 16, Raster(16, 16)), nullptr);
    ASSERT_NE(cache.Find(1, 16, 16), nullptr) << "1 is now the most recently used";
    // From oldest use to newest the order is now 2, 3, 1, so 2 is dropped.
    cache.Insert(4, 16, 16, Raster(16, 16));
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), 3 * BytesOf(16, 16));
    EXPECT_EQ(cache.Find(2, 16, 16), nullptr) << "the oldest went";
    EXPECT_NE(cache.Find(1, 16, 16), nullptr);
    EXPECT_EQ(cache.Find(1, 32, 32), nullptr) << "another size is another raster";
    cache.Forget(1);
    EXPECT_EQ(cache.Find(1, 16, 16), nullptr);
    EXPECT_EQ(cache.Bytes(), 2 * BytesOf(16, 16));
}

// A raster larger than the budget (a backdrop at screen size) is returned and kept while it is the
// newest, so the caller can upload it; the next raster replaces it.
TEST(SpriteRasterCache, KeepsALargeRasterOnlyUntilTheNextOneArrives) {
    SpriteRasterCache cache;
    cache.SetBudget(BytesOf(64, 64), BytesOf(32, 32));
    cache.Insert(1, 16, 16, Raster(16, 16));
    // At 262,144 bytes this is sixteen times the 16,384-byte budget.
    SDL_Surface* large = cache.Insert(2, 256, 256, Raster(256, 256));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(cache.Find(2, 256, 256), large);
    EXPECT_EQ(cache.Count(), 1u) << "the small one made way for it";
    cache.Insert(3, 16, 16, Raster(16, 16));
    // Looked up by key, because the cache owns the surface and the pointer in large must not be
    // used once it is dropped.
    EXPECT_EQ(cache.Find(2, 256, 256), nullptr);
    EXPECT_EQ(cache.Bytes(), BytesOf(16, 16));
}

}  // namespace
