// Texture caches stay within their byte budget, dropping the least recently used, but never what the
// frame being drawn still uses.
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// 1 KiB of texels, no real texture: the cache counts bytes by size.
CachedTexture Kilobyte() {
    CachedTexture texture;
    texture.Width = 16;
    texture.Height = 16;
    return texture;
}

TEST(TextureCache, DropsTheLeastRecentlyUsedPastItsBudget) {
    TextureCache<std::string> cache(4 * 1024);
    for (const char* name : {"a", "b", "c", "d"}) {
        cache.Add(name, Kilobyte());
    }
    cache.NextFrame();
    EXPECT_NE(cache.Find("a"), nullptr);  // "a" is now the most recently used
    cache.Add("e", Kilobyte());
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Bytes(), 4u * 1024u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    for (const char* name : {"a", "c", "d", "e"}) {
        EXPECT_NE(cache.Find(name), nullptr) << name;
    }
    // Replacing an entry does not count it twice.
    cache.Add("e", Kilobyte());
    EXPECT_EQ(cache.Bytes(), 4u * 1024u);
}

TEST(TextureCache, KeepsWhatThisFrameUsesEvenOverBudget) {
    TextureCache<int> cache(2 * 1024);
    const CachedTexture* first = cache.Add(1, Kilobyte());
    cache.Add(2, Kilobyte());
    cache.Add(3, Kilobyte());  // all three drawn in one frame: none may go yet
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find(1), first);
    cache.NextFrame();
    cache.Find(3);
    cache.Add(4, Kilobyte());  // now the oldest two go
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_LE(cache.Bytes(), cache.Budget());
    EXPECT_NE(cache.Find(3), nullptr);
    EXPECT_NE(cache.Find(4), nullptr);
}

TEST(TextureCache, WhatNoFrameDrawsForAWhileGoesEvenWithinTheBudget) {
    TextureCache<std::string> cache(64 * 1024);
    cache.Add("popup", Kilobyte());
    cache.Add("room", Kilobyte());
    for (std::uint64_t frame = 0; frame < TextureCache<std::string>::StaleFrames; ++frame) {
        cache.NextFrame();
        EXPECT_NE(cache.Find("room"), nullptr);
    }
    EXPECT_EQ(cache.Count(), 2u) << "the popup closed just now";
    cache.NextFrame();
    cache.Find("room");
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Find("popup"), nullptr);
    EXPECT_EQ(cache.Bytes(), 1024u);
}

TEST(TextureCache, StaysBoundedOverManyFrames) {
    TextureCache<int> cache(64 * 1024);
    for (int frame = 0; frame < 2000; ++frame) {
        cache.Add(frame, Kilobyte());  // a size that changes every frame, as a zooming sprite's does
        cache.NextFrame();
    }
    EXPECT_LE(cache.Bytes(), cache.Budget());
    EXPECT_EQ(cache.Count(), 64u);
}

}  // namespace
}  // namespace Engine
