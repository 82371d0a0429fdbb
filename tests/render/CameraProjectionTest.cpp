/*
 * Checks the camera's projection against itself: points are taken to the viewport and back, then
 * found again by a ray cast through the same pixel, so no expected matrix has to be written down.
 * A default camera then pins the directions of the axes, and the ray-box test is tried from
 * outside, beside, beyond and inside a box.
 */
#include "engine/world/CameraProjection.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(CameraProjection, ProjectsAndCastsRaysConsistently) {
    CameraProjection camera;
    camera.Position = {2, 3, -10};
    camera.Rotation = Quaternion::Euler(20, -15, 0);
    camera.FieldOfView = 50;
    camera.Aspect = 1080.0f / 1920.0f;

    const Vector3 points[] = {{2, 3, 0}, {5, 1, 4}, {-1, 6, 20}};
    for (const Vector3& point : points) {
        const Vector3 viewport = camera.WorldToViewportPoint(point);
        ASSERT_GT(viewport.Z, 0);
        EXPECT_TRUE(ApproximatelyEqual(camera.ViewportToWorldPoint(viewport), point, 1e-3f));
        // A ray through the projected pixel passes through the point.
        const Ray ray = camera.ScreenPointToRay({viewport.X * 1080, viewport.Y * 1920}, 1080, 1920);
        // The dot product is a distance along the ray only while Direction has unit length; with
        // another length PointAt would miss the point.
        const float along = Vector3::Dot(point - ray.Origin, ray.Direction);
        EXPECT_TRUE(ApproximatelyEqual(ray.PointAt(along), point, 1e-3f));
    }

    CameraProjection straight;
    EXPECT_TRUE(ApproximatelyEqual(straight.WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5}));
    EXPECT_GT(straight.WorldToViewportPoint({1, 1, 5}).X, 0.5f) << "+x is to the right";
    EXPECT_GT(straight.WorldToViewportPoint({1, 1, 5}).Y, 0.5f) << "+y is up";
}

TEST(IntersectBox, HitsFrontFacesAndMissesBehind) {
    const Ray ray{{0, 0, -5}, {0, 0, 1}};
    ASSERT_TRUE(IntersectBox(ray, {0, 0, 0}, {2, 2, 2}).has_value());
    // The box is given by centre and full size: size 2 about the origin puts its near face at z =
    // -1, which is 4 from a start at z = -5.
    EXPECT_FLOAT_EQ(*IntersectBox(ray, {0, 0, 0}, {2, 2, 2}), 4);
    EXPECT_FALSE(IntersectBox(ray, {3, 0, 0}, {2, 2, 2}).has_value());
    EXPECT_FALSE(IntersectBox(ray, {0, 0, -10}, {2, 2, 2}).has_value()) << "behind the origin";
    EXPECT_FLOAT_EQ(*IntersectBox(Ray{{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, {2, 2, 2}), 0) << "inside";
}

}  // namespace
}  // namespace Engine
