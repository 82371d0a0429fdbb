// The laboratory's fans turn at their speed a second; where the blades look the same after a part of
// a turn, the turn is kept within that part and shows what the whole turn would.
#include <gtest/gtest.h>

#include "engine/core/MathQuaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/TestHarness.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/lab/FanRotator.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Where the tip of a blade ends up.
Vector3 BladeTip(const Quaternion& rotation) {
    return rotation * Vector3{0.0f, 0.0f, 1.0f};
}

TEST(FanRotator, TurnsAtItsSpeedASecondAndKeepsWithinThePartAfterWhichItsBladesRepeat) {
    struct Case {
        float Speed;
        float RepeatsEvery;
        double Seconds;
        float Expected;  // degrees turned as kept
        float Whole;     // degrees the whole turn took
    };
    const Case cases[] = {
        {180.0f, 120.0f, 0.5, 90.0f, 90.0f},   // within the first third
        {180.0f, 120.0f, 2.0, 0.0f, 360.0f},   // a whole turn
        {180.0f, 120.0f, 3.5, 30.0f, 630.0f},  // far past: the same picture as 630 degrees
        {-90.0f, 120.0f, 1.0, 30.0f, -90.0f},  // backwards
        {180.0f, 0.0f, 3.5, 270.0f, 630.0f},   // blades that never repeat: within a whole turn
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Speed << " a second, repeating every " << test.RepeatsEvery
                                        << ", for " << test.Seconds << " s");
        Engine::TestHarness harness;
        Engine::SceneObject& fan = harness.GetWorld().CreateObject("Fan");
        const Quaternion rest = Quaternion::Euler(-90, 0, 0);
        fan.GetTransform().SetLocalRotation(rest);
        auto& rotator = fan.AddComponent<Tavlin::FanRotator>();
        rotator.FanSpeed = test.Speed;
        rotator.RepeatsEvery = test.RepeatsEvery;
        harness.RunFor(test.Seconds, 1.0 / 60.0);
        EXPECT_NEAR(rotator.Turned(), test.Expected, 0.05f);
        // The fan turned about its own vertical axis from its rest (its tilt kept), to where the whole
        // turn would show it (the table's two columns differ by whole parts).
        const Vector3 tip = BladeTip(fan.GetTransform().LocalRotation());
        const Vector3 expected = BladeTip(rest * Quaternion::AngleAxis(test.Expected, {0, 1, 0}));
        EXPECT_NEAR(tip.X, expected.X, 1e-3f);
        EXPECT_NEAR(tip.Y, expected.Y, 1e-3f);
        EXPECT_NEAR(tip.Z, expected.Z, 1e-3f);
    }
}

TEST(FanRotator, StandsStillWhileAPopupIsUp) {
    Engine::TestHarness harness;
    auto& rotator = harness.GetWorld().CreateObject("Fan").AddComponent<Tavlin::FanRotator>();
    rotator.FanSpeed = 180.0f;
    rotator.RepeatsEvery = 120.0f;
    harness.RunFor(0.25, 1.0 / 60.0);
    const float before = rotator.Turned();
    Tavlin::PopupsBehaviour::IsPopup = true;
    harness.RunFor(1.0, 1.0 / 60.0);
    Tavlin::PopupsBehaviour::IsPopup = false;
    EXPECT_FLOAT_EQ(rotator.Turned(), before);
}

}  // namespace
