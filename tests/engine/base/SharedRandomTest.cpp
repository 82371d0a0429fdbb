/*
 * Checks the shared random source: seeding it again replays the same sequence, and draws stay
 * within their bounds. The generator is reached through static calls, so each test seeds it first
 * and does not depend on earlier draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/SharedRandom.h"

namespace {

TEST(SharedRandom, SameSeedGivesSameDraws) {
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            // Both kinds of draw are interleaved, so the replay also covers their mixed order.
            values.push_back(Engine::SharedRandom::Below(7));
            values.push_back(Engine::SharedRandom::Fraction());
        }
        return values;
    };
    Engine::SharedRandom::Seed(42);
    const auto first = draw();
    Engine::SharedRandom::Seed(42);
    EXPECT_EQ(first, draw());
}

TEST(SharedRandom, DrawsStayInRange) {
    Engine::SharedRandom::Seed(7);
    for (int i = 0; i < 10000; ++i) {
        const int below = Engine::SharedRandom::Below(5);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 5);
        const float fraction = Engine::SharedRandom::Fraction();
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LE(fraction, 1.0f);
    }
    EXPECT_EQ(Engine::SharedRandom::Below(0), 0);
    EXPECT_EQ(Engine::SharedRandom::Below(-3), 0);
}

}  // namespace
