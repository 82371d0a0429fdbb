// The part of the screen a retained frame draws again: a few rectangles, small changes far apart kept
// apart, overlapping ones merged where that draws no more, and never more rectangles than the limit.
#include "engine/render/DirtyRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Added is fed in order, and its order can matter for how rectangles merge; Expected is compared
// as a set.
struct Case {
    const char* What;
    std::vector<PixelRect> Added;
    std::vector<PixelRect> Expected;  // in any order
};

TEST(DirtyRegion, KeepsChangesApartMergesOverlapsThatCostNothingAndStaysWithinTheLimit) {
    // The drawn area decides: two 20 by 20 squares shifted by 1 need 441 pixels together against
    // 800 apart, so they merge, but shifted by 19 they would need 1521 and stay two. In the last
    // case the third rectangle closes the gap, and the result covers 440. A rectangle without
    // width adds nothing.
    const Case cases[] = {
        {"nothing", {{0, 0, 0, 5}}, {}},
        {"two far apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"one inside another", {{0, 0, 50, 50}, {10, 10, 5, 5}}, {{0, 0, 50, 50}}},
        {"one holding another", {{10, 10, 5, 5}, {0, 0, 50, 50}}, {{0, 0, 50, 50}}},
        {"a turned sprite's old and new squares", {{0, 0, 20, 20}, {1, 1, 20, 20}}, {{0, 0, 21, 21}}},
        {"a slight overlap stays two",
         {{0, 0, 20, 20}, {19, 19, 20, 20}},
         {{0, 0, 20, 20}, {19, 19, 20, 20}}},
        {"a merge that makes another overlap merges again",
         {{0, 0, 10, 20}, {12, 0, 10, 20}, {5, 0, 10, 20}},
         {{0, 0, 22, 20}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        DirtyRegion region;
        for (const PixelRect& rect : test.Added)
            region.Add(rect);
        // With equal counts, finding each expected rectangle also rules out extra ones.
        ASSERT_EQ(region.Count(), test.Expected.size());
        for (const PixelRect& expected : test.Expected) {
            bool found = false;
            for (const PixelRect& rect : region)
                found = found || rect == expected;
            EXPECT_TRUE(found) << expected.X << "," << expected.Y << " " << expected.Width << "x"
                               << expected.Height;
        }
    }
}

TEST(DirtyRegion, PastTheLimitTheClosestPairMergesAndEveryPixelStaysCovered) {
    DirtyRegion region;
    std::vector<PixelRect> added;
    for (int i = 0; i < 12; ++i) {
        // Columns are 40 apart and 10 wide, so none of the twelve overlap and merging comes from
        // the limit alone.
        added.push_back({i * 40, (i % 3) * 100, 10, 10});
        region.Add(added.back());
    }
    EXPECT_LE(region.Count(), DirtyRegion::MaxRects);
    for (const PixelRect& rect : added) {
        bool covered = false;
        // If the union with a kept rectangle equals that rectangle, the added one lies wholly
        // inside it.
        for (const PixelRect& kept : region)
            covered = covered || kept.Union(rect) == kept;
        EXPECT_TRUE(covered) << rect.X << "," << rect.Y;
    }
}

}  // namespace
}  // namespace Engine
