#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

// A camera turned half round and a parent scaled up: Translate walks the object's own axes in world
// units, TranslateLocal the parent's axes in its units.
TEST(TransformHelpers, TranslateMovesAlongTheObjectsOwnAxes) {
    Engine::World world;
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));

    child.GetTransform().Translate({0, 0, 1});
    ExpectNear(child.GetTransform().Position(), {0, 0, -1});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, -0.5f});

    child.GetTransform().TranslateLocal({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {2, 0, -1});
}

TEST(TransformHelpers, RotateTurnsAboutTheObjectsOwnAxes) {
    Engine::World world;
    auto& object = world.CreateObject("Fan");
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalRotation(
        Quaternion::Euler(90, 0, 0));  // tipped forward: its own up is no longer the world up
    const Vector3 ownUp = transform.Rotation() * Vector3{0, 1, 0};
    transform.Rotate({0, 90, 0});
    // Turning about its own vertical axis keeps that axis and turns its forward about it.
    ExpectNear(transform.Rotation() * Vector3{0, 1, 0}, ownUp);
    ExpectNear(transform.Rotation() * Vector3{0, 0, 1}, Quaternion::Euler(90, 0, 0) * Vector3{1, 0, 0});

    // Many small steps add up like one big one.
    Engine::Transform& icon = world.CreateObject("Icon").GetTransform();
    for (int i = 0; i < 45; ++i) {
        icon.Rotate({0, 0, 1}, 2.0f);
    }
    ExpectNear(icon.Rotation() * Vector3{1, 0, 0}, Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0});
}

}  // namespace
