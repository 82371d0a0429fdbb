/*
 * Feeds a scroll position with finger movements and fixed time steps, without any widget or input
 * system. A drag moves the position, the release hands over to inertia or the spring, and later
 * updates bring it to rest.
 */
#include "engine/ui/ScrollMotion.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Advances in steps of one frame rather than one long step, as the motion would run in play.
void Settle(ScrollMotion& motion, float seconds) {
    for (float t = 0.0f; t < seconds; t += Frame) {
        motion.Update(Frame);
    }
}

TEST(ScrollMotion, FollowsTheFingerInsideTheRangeAndGlidesAfterAFling) {
    ScrollMotion motion;
    motion.SetRange(0, 1000);
    motion.BeginDrag();
    // Ten moves of 20 inside the range give exactly 200, so no resistance applies there.
    for (int i = 0; i < 10; ++i) {
        motion.Drag(20, Frame);
    }
    EXPECT_FLOAT_EQ(motion.Position(), 200);
    EXPECT_GT(motion.Velocity(), 0);
    motion.EndDrag();
    motion.Update(Frame);
    EXPECT_GT(motion.Position(), 200) << "inertia keeps it moving";
    Settle(motion, 5);
    EXPECT_FALSE(motion.IsMoving());
    EXPECT_LE(motion.Position(), 1000);

    // With inertia off, the update after the release must not move the position.
    ScrollMotion still;
    still.Inertia = false;
    still.SetRange(0, 1000);
    still.BeginDrag();
    still.Drag(50, Frame);
    still.EndDrag();
    still.Update(Frame);
    EXPECT_FLOAT_EQ(still.Position(), 50);
}

TEST(ScrollMotion, ResistsPullingPastAnEndAndSpringsBack) {
    ScrollMotion motion;
    motion.SetRange(0, 500);
    motion.BeginDrag();
    motion.Drag(-300, Frame);
    EXPECT_LT(motion.Position(), 0);
    EXPECT_GT(motion.Position(), -300) << "the rubber band gives less than the finger moved";
    motion.EndDrag();
    Settle(motion, 2);
    EXPECT_FLOAT_EQ(motion.Position(), 0);

    // Without elasticity a pull of 800 stops at the end of the range, 500, while the finger is
    // still down.
    ScrollMotion clamped;
    clamped.Elastic = false;
    clamped.SetRange(0, 500);
    clamped.BeginDrag();
    clamped.Drag(800, Frame);
    EXPECT_FLOAT_EQ(clamped.Position(), 500);
}

}  // namespace
}  // namespace Engine
