// Texture caches stay within their byte budget, dropping the least recently used, but never what the
// frame being drawn still uses.
#include "engine/render/TextureCache.h"

#include "engine/base/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// 1 KiB of texels, no real texture: the cache counts bytes by size.
CachedTexture Kilobyte() {
    CachedTexture texture;
    texture.Width = 16;
    texture.Height = 16;
    return texture;
}

// A sprite and a size.
struct PairHash {
    std::size_t operator()(const std::pair<int, int>& key) const {
        return std::hash<int>()(key.first) * 31u + std::hash<int>()(key.second);
    }
};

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

// A popup's pictures go within a few frames of its closing: the cache keeps what its busiest recent
// frame drew and half as much again, never what the frame just finished drew, and the budget stays the
// bound of the worst case.
TEST(TextureCache, KeepsWhatRecentFramesDrewAndHalfAsMuchAgain) {
    TextureCache<std::string> cache(64 * 1024);
    cache.KeepToDrawn(1.5, 2 * 1024);
    const auto drawFrame = [&cache](std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            if (cache.Find(name) == nullptr)
                cache.Add(name, Kilobyte());
        }
        cache.NextFrame();
    };
    const std::initializer_list<std::string> room = {"bay1", "bay2", "bay3", "table1"};
    const std::initializer_list<std::string> popup = {"bay1",  "bay2",  "bay3",  "table1", "card1",
                                                      "card2", "card3", "card4", "button"};
    drawFrame(room);
    for (int frame = 0; frame < 10; ++frame)
        drawFrame(popup);
    EXPECT_EQ(cache.Bytes(), 9u * 1024u) << "all that the popup's frames draw";
    drawFrame(room);  // the popup closed
    EXPECT_EQ(cache.Bytes(), 9u * 1024u) << "within 1.5 times the busiest recent frame";
    for (std::size_t frame = 0; frame < TextureCache<std::string>::RecentFrames; ++frame)
        drawFrame(room);
    EXPECT_EQ(cache.DrawnBound(), 6u * 1024u);
    EXPECT_EQ(cache.Bytes(), 6u * 1024u) << "the room and the two cards it drew last";
    for (const std::string& name : room)
        EXPECT_NE(cache.Find(name), nullptr) << name;
    EXPECT_GE(cache.DroppedBytes(), 3u * 1024u);

    // A frame that draws more than the bound and the budget keeps it all into the next frame.
    TextureCache<int> small(4 * 1024);
    small.KeepToDrawn(1.5, 1024);
    for (int frame = 0; frame < 3; ++frame) {
        for (int id = 0; id < 6; ++id) {
            if (small.Find(id) == nullptr)
                small.Add(id, Kilobyte());
        }
        small.NextFrame();
        EXPECT_EQ(small.Count(), 6u) << "frame " << frame << ": nothing made again";
    }
}

// A retained renderer's frames drawn in part look up only what they draw again while the picture shows
// the rest: what the last whole frame drew stays however long the room idles, but what a closed popup
// drew goes once its frames are RecentFrames frames back, without waiting for another whole frame.
TEST(TextureCache, FramesDrawnInPartKeepWhatThePictureShowsAndLetAClosedPopupGo) {
    TextureCache<std::string> cache(64 * 1024);
    cache.KeepToDrawn(1.0, 2 * 1024);
    const auto lookUp = [&cache](std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            if (cache.Find(name) == nullptr)
                cache.Add(name, Kilobyte());
        }
    };
    const std::initializer_list<std::string> room = {"bay1", "bay2", "bay3", "table1"};
    const std::initializer_list<std::string> popup = {"bay1",  "bay2",  "bay3",  "table1", "card1",
                                                      "card2", "card3", "card4", "button"};
    for (int frame = 0; frame < 5; ++frame) {
        lookUp(popup);
        cache.NextFrame();
    }
    lookUp(room);  // the popup closed: one whole frame of the room...
    cache.NextFrame();
    const std::size_t dropped = cache.DroppedBytes();
    for (std::size_t frame = 0; frame < 3 * TextureCache<std::string>::RecentFrames; ++frame) {
        lookUp({"table1"});  // ...then frames drawn in part: a countdown on a table
        cache.ShownAgain();
        if (frame + 1 < TextureCache<std::string>::RecentFrames - 5) {
            EXPECT_EQ(cache.Bytes(), 9u * 1024u) << "frame " << frame << ": the popup's frames are recent";
        }
    }
    EXPECT_EQ(cache.Bytes(), 4u * 1024u) << "what the picture shows, no more";
    for (const std::string& name : room)
        EXPECT_NE(cache.Find(name), nullptr) << name << " is on the screen";
    EXPECT_EQ(cache.Find("card1"), nullptr);
    EXPECT_EQ(cache.DroppedBytes() - dropped, 5u * 1024u) << "nothing the picture shows was made again";

    // An idle room drawn in part for longer than any bound keeps everything it shows.
    TextureCache<std::string> idle(64 * 1024);
    idle.KeepToDrawn(1.0, 1024);
    for (const std::string& name : room)
        idle.Add(name, Kilobyte());
    idle.NextFrame();
    for (int frame = 0; frame < 1000; ++frame)
        idle.ShownAgain();
    EXPECT_EQ(idle.Count(), 4u);
    EXPECT_EQ(idle.DroppedBytes(), 0u);
}

// A pan swings a sprite's drawn size by a pixel as it moves: the size it had a few frames ago comes back.
// What the last few whole frames drew stays past the drawn bound, so a pan makes nothing again; what no
// frame has drawn for longer goes.
TEST(TextureCache, KeepsWhatTheLastFewFramesDrewPastTheDrawnBound) {
    TextureCache<std::string> cache(64 * 1024);
    cache.KeepToDrawn(1.0, 1024);
    const auto draw = [&cache](std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            if (cache.Find(name) == nullptr)
                cache.Add(name, Kilobyte());
        }
        cache.NextFrame();
    };
    for (int frame = 0; frame < 60; ++frame)
        draw({"room", (frame / 3) % 2 == 0 ? "bay@590" : "bay@589"});
    EXPECT_EQ(cache.DroppedBytes(), 0u) << "both sizes stay while the pan swings between them";
    EXPECT_EQ(cache.Count(), 3u);
    for (std::uint64_t frame = 0; frame <= TextureCache<std::string>::KeptFrames + 1; ++frame)
        draw({"room", "bay@590"});
    EXPECT_EQ(cache.Find("bay@589"), nullptr) << "a size no recent frame drew goes past the bound";
    EXPECT_EQ(cache.Count(), 2u);
}

// A sprite about to be made at a new size lets its other sizes go, but never one this frame has drawn
// (the frame may still hold it) nor another sprite's.
TEST(TextureCache, DropsTheUnusedEntriesAPredicateNames) {
    TextureCache<std::pair<int, int>, PairHash> cache(64 * 1024);
    for (const auto& key : {std::pair{1, 100}, std::pair{1, 200}, std::pair{1, 300}, std::pair{2, 100}})
        cache.Add(key, Kilobyte());
    cache.NextFrame();
    ASSERT_NE(cache.Find({1, 300}), nullptr);  // drawn in this frame
    const std::size_t dropped =
        cache.DropUnused([](const std::pair<int, int>& key) { return key.first == 1; });
    EXPECT_EQ(dropped, 2u * 1024u);
    EXPECT_EQ(cache.Find({1, 100}), nullptr);
    EXPECT_EQ(cache.Find({1, 200}), nullptr);
    EXPECT_NE(cache.Find({1, 300}), nullptr) << "drawn in this frame";
    EXPECT_NE(cache.Find({2, 100}), nullptr) << "another sprite";
    EXPECT_EQ(cache.Bytes(), 2u * 1024u);
    EXPECT_EQ(cache.DroppedBytes(), 2u * 1024u);
    EXPECT_EQ(cache.DropUnused([](const std::pair<int, int>&) { return true; }), 0u) << "all in use now";
}

TEST(TextureCache, FindsTheBestEntryAScoreAccepts) {
    TextureCache<int> cache(64 * 1024);
    cache.Add(16, Kilobyte());
    cache.Add(32, Kilobyte());
    cache.NextFrame();
    cache.Add(48, Kilobyte());
    const auto nearest = [](int wanted, std::uint64_t age) {
        return [wanted, age](int key, const CachedTexture&, std::uint64_t framesSinceUse) {
            return framesSinceUse == age ? static_cast<double>(std::abs(key - wanted)) : -1.0;
        };
    };
    const CachedTexture* nearestDrawnBefore = cache.FindBest(nearest(30, 1));
    EXPECT_EQ(nearestDrawnBefore, cache.Find(32));
    const CachedTexture* drawnNow = cache.FindBest(nearest(44, 0));
    EXPECT_EQ(drawnNow, cache.Find(48));
    EXPECT_EQ(cache.FindBest(nearest(30, 5)), nullptr) << "none accepted";
}

// A text that changes every few frames (a countdown, a percentage) takes a dropped entry's place: once
// the cache has dropped entries, adding allocates nothing of the cache's own, its key's text included.
TEST(TextureCache, ANewKeyTakesADroppedEntrysPlaceWithoutAllocating) {
    if (!AllocationCounter::Available()) {
        GTEST_SKIP() << "allocations are not counted in this build";
    }
    TextureCache<std::string> cache(4 * 1024);
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("0|42|ffffff|Time left: " + std::to_string(1000 + i) + " seconds");
    }
    for (int i = 0; i < 8; ++i) {  // past the budget: entries are dropped
        cache.Add(keys[static_cast<std::size_t>(i)], Kilobyte());
        cache.NextFrame();
    }
    AllocationCounter::SetCounting(true);
    const std::uint64_t before = AllocationCounter::Count();
    for (std::size_t i = 8; i < keys.size(); ++i) {
        cache.Add(keys[i], Kilobyte());
        cache.NextFrame();
    }
    const std::uint64_t made = AllocationCounter::Count() - before;
    AllocationCounter::SetCounting(false);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_NE(cache.Find(keys.back()), nullptr) << "the newest is found under its own key";
    EXPECT_EQ(cache.Find(keys[8]), nullptr);
    cache.Add(keys.back(), Kilobyte());  // replacing a key keeps one entry of it
    EXPECT_EQ(cache.Count(), 4u);
}

}  // namespace
}  // namespace Engine
