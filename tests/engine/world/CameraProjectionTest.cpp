#include "engine/world/CameraProjection.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldParticles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
        const float along = Vector3::Dot(point - ray.Origin, ray.Direction);
        EXPECT_TRUE(ApproximatelyEqual(ray.PointAt(along), point, 1e-3f));
    }

    CameraProjection straight;
    EXPECT_TRUE(ApproximatelyEqual(straight.WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5}));
    EXPECT_GT(straight.WorldToViewportPoint({1, 1, 5}).X, 0.5f) << "+x is to the right";
    EXPECT_GT(straight.WorldToViewportPoint({1, 1, 5}).Y, 0.5f) << "+y is up";
}

// An orthographic camera: size is half the view's height; distance changes neither place nor size.
TEST(CameraProjection, OrthographicViewsKeepSizesAtAnyDistance) {
    CameraProjection camera;
    camera.Position = {1, 2, -10};
    camera.Rotation = Quaternion::Euler(0, 30, 0);
    camera.Orthographic = true;
    camera.OrthographicSize = 4;
    camera.Aspect = 0.5f;
    const Vector3 up = camera.Rotation * Vector3{0, 1, 0};
    const Vector3 forward = camera.Rotation * Vector3{0, 0, 1};
    for (const float distance : {1.0f, 10.0f, 100.0f}) {
        SCOPED_TRACE(distance);
        const Vector3 top = camera.Position + forward * distance + up * 4.0f;
        EXPECT_TRUE(ApproximatelyEqual(camera.WorldToViewportPoint(top), {0.5f, 1.0f, distance}, 1e-4f));
        EXPECT_TRUE(ApproximatelyEqual(camera.ViewportToWorldPoint({0.5f, 1.0f, distance}), top, 1e-4f));
        EXPECT_FLOAT_EQ(camera.PixelsPerUnitAt(distance, 800), 100.0f);
        // Rays are parallel to the view axis and pass through the point under the pixel.
        const Ray ray = camera.ScreenPointToRay({200, 800}, 400, 800);
        EXPECT_TRUE(ApproximatelyEqual(ray.Direction, forward, 1e-5f));
        const float along = Vector3::Dot(top - ray.Origin, ray.Direction);
        EXPECT_TRUE(ApproximatelyEqual(ray.PointAt(along), top, 1e-3f));
    }
}

TEST(Screen, SizeComesFromTheDisplaysRenderer) {
    World world;
    EXPECT_EQ(Screen::Size(world), (PixelSize{1080, 1920}))
        << "without a display: the size the game is laid out for";
    DisplaySystem::Install(world, std::make_unique<NullRenderer>(PixelSize{720, 1280}), false);
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(Screen::Width(world), 720);
    EXPECT_EQ(Screen::Height(world), 1280);
    EXPECT_EQ(Screen::Size(camera), (PixelSize{720, 1280}));
}

// Particles must land where the camera draws its sprites: inside its viewport rectangle, scaled to it.
TEST(CameraParticleProjection, MapsIntoTheCamerasPartOfTheScreen) {
    struct Case {
        Rect Viewport;   // 0..1 from the bottom-left
        Vector2 Centre;  // where the view's centre lands, pixels from the top-left
        float Height;    // pixels of the camera's area
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {500, 500}, 1000},
        {{0, 0.5f, 1, 0.5f}, {500, 250}, 500},     // the upper half
        {{0.5f, 0, 0.5f, 0.4f}, {750, 800}, 400},  // a corner at the bottom right
        {{0, 0.57f, 1, 0.39f}, {500, 235}, 390},   // the gallery's laboratory band
    };
    World world;
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition(Vector3{0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    const NullRenderer renderer(PixelSize{1000, 1000});
    const float halfHeightAtTen = 10.0f * std::tan(3.14159265f / 6.0f);  // 60 degrees of view at 10 units
    for (const Case& c : cases) {
        camera.ViewportRect = c.Viewport;
        const auto centre = CameraParticleProjection(camera, renderer)(Vector3{0, 0, 0});
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(centre->first.X, c.Centre.X, 0.05f) << c.Viewport.Y;
        EXPECT_NEAR(centre->first.Y, c.Centre.Y, 0.05f) << c.Viewport.Y;
        EXPECT_NEAR(centre->second, c.Height / (2.0f * halfHeightAtTen), 0.01f) << c.Viewport.Y;
        // The top edge of the view lands on the top edge of the camera's area.
        const auto top = CameraParticleProjection(camera, renderer)(Vector3{0, halfHeightAtTen, 0});
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(top->first.Y, 1000.0f - (c.Viewport.Y + c.Viewport.Height) * 1000.0f, 0.05f);
    }
    EXPECT_FALSE(CameraParticleProjection(camera, renderer)(Vector3{0, 0, -20}).has_value())
        << "behind the camera";
}

TEST(IntersectBox, HitsFrontFacesAndMissesBehind) {
    const Ray ray{{0, 0, -5}, {0, 0, 1}};
    ASSERT_TRUE(IntersectBox(ray, {0, 0, 0}, {2, 2, 2}).has_value());
    EXPECT_FLOAT_EQ(*IntersectBox(ray, {0, 0, 0}, {2, 2, 2}), 4);
    EXPECT_FALSE(IntersectBox(ray, {3, 0, 0}, {2, 2, 2}).has_value());
    EXPECT_FALSE(IntersectBox(ray, {0, 0, -10}, {2, 2, 2}).has_value()) << "behind the origin";
    EXPECT_FLOAT_EQ(*IntersectBox(Ray{{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, {2, 2, 2}), 0) << "inside";
}

}  // namespace
}  // namespace Engine
