/*
 * Turns world points into viewport positions, and viewport positions or pixels back into world
 * points and rays, for perspective and orthographic views. World points first go into camera axes
 * and are then divided by the view's half extents at their depth; the reverse path multiplies by
 * the same extents and applies the camera's rotation and position. Nothing is cached, so a caller
 * with many points passes in the half height it worked out once.
 */
#include "engine/world/CameraProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

float HalfHeightOfView(float fieldOfView) {
    // The limits keep the tangent positive and finite, since it has no finite value at 180
    // degrees. Dividing by 360 instead of 180 takes half the angle: 60 degrees gives tan(30°),
    // about 0.577.
    const float clamped = std::clamp(fieldOfView, 1.0f, 179.0f);
    return std::tan(clamped * std::numbers::pi_v<float> / 360.0f);
}

}  // namespace

Vector3 CameraProjection::ToCameraSpace(const Vector3& world) const {
    return Rotation.Inverse() * (world - Position);
}

float CameraProjection::HalfHeightAtUnitDistance() const {
    // An orthographic view does not widen with distance; the methods that take this value branch
    // on Orthographic before they would divide by it.
    return Orthographic ? 0.0f : HalfHeightOfView(FieldOfView);
}

Vector3 CameraProjection::WorldToViewportPoint(const Vector3& world) const {
    return CameraSpaceToViewport(ToCameraSpace(world), HalfHeightAtUnitDistance());
}

Vector3 CameraProjection::CameraSpaceToViewport(const Vector3& local, float halfHeightAtUnitDistance) const {
    if (Orthographic) {
        const float halfHeight = std::max(OrthographicSize, 1e-6f);
        const float halfWidth = halfHeight * Aspect;
        return {0.5f + local.X / halfWidth * 0.5f, 0.5f + local.Y / halfHeight * 0.5f, local.Z};
    }
    const float halfHeight = halfHeightAtUnitDistance;
    const float halfWidth = halfHeight * Aspect;
    // Points behind the camera are mirrored like a real projection; callers check z.
    const float depth = std::fabs(local.Z) < 1e-6f ? 1e-6f : local.Z;
    // With a 60 degree view, a point 1 up and 2 ahead lands at Y = 0.5 + 1 / (2 * 0.577) * 0.5,
    // about 0.93. The z returned is the true one, not the substituted depth, so callers can still
    // test it.
    return {0.5f + local.X / (depth * halfWidth) * 0.5f, 0.5f + local.Y / (depth * halfHeight) * 0.5f,
            local.Z};
}

Vector3 CameraProjection::ViewportToWorldPoint(const Vector3& viewport) const {
    if (Orthographic) {
        const float halfWidth = OrthographicSize * Aspect;
        const Vector3 local{(viewport.X * 2.0f - 1.0f) * halfWidth,
                            (viewport.Y * 2.0f - 1.0f) * OrthographicSize, viewport.Z};
        return Position + Rotation * local;
    }
    const float halfHeight = HalfHeightOfView(FieldOfView);
    const float halfWidth = halfHeight * Aspect;
    // The view widens in proportion to distance, so the offsets are scaled by Z. A distance of 0
    // gives the camera's own position for every X and Y.
    const Vector3 local{(viewport.X * 2.0f - 1.0f) * halfWidth * viewport.Z,
                        (viewport.Y * 2.0f - 1.0f) * halfHeight * viewport.Z, viewport.Z};
    return Position + Rotation * local;
}

Ray CameraProjection::ViewportPointToRay(const Vector2& viewport) const {
    if (Orthographic) {
        // Parallel rays from the near plane's point under the viewport position.
        return Ray{ViewportToWorldPoint({viewport.X, viewport.Y, 0.0f}), Rotation * Vector3{0, 0, 1}};
    }
    const float halfHeight = HalfHeightOfView(FieldOfView);
    const float halfWidth = halfHeight * Aspect;
    Vector3 direction{(viewport.X * 2.0f - 1.0f) * halfWidth, (viewport.Y * 2.0f - 1.0f) * halfHeight, 1.0f};
    // Normalised so that distances along the ray are world units.
    direction = Rotation * (direction / direction.Length());
    return Ray{Position, direction};
}

Ray CameraProjection::ScreenPointToRay(const Vector2& pixels, float screenWidth, float screenHeight) const {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        // Without a usable size there is nothing to divide by, so the ray goes through the middle
        // of the view.
        return ViewportPointToRay({0.5f, 0.5f});
    }
    return ViewportPointToRay({pixels.X / screenWidth, pixels.Y / screenHeight});
}

float CameraProjection::PixelsPerUnitAt(float distance, float screenHeight) const {
    return PixelsPerUnitAt(distance, screenHeight, HalfHeightAtUnitDistance());
}

float CameraProjection::PixelsPerUnitAt(float distance, float screenHeight,
                                        float halfHeightAtUnitDistance) const {
    // Nothing at or behind the camera has a size, and this also keeps the division below away from
    // zero.
    if (distance <= 0.0f) {
        return 0.0f;
    }
    if (Orthographic) {
        return OrthographicSize > 0.0f ? screenHeight * 0.5f / OrthographicSize : 0.0f;
    }
    // On a screen 1920 high with a 60 degree view, a unit 10 away covers 960 / (0.577 * 10), about
    // 166 pixels.
    return screenHeight * 0.5f / (halfHeightAtUnitDistance * distance);
}

}  // namespace Engine
