#pragma once

#include "engine/core/MathQuaternion.h"
#include "engine/core/MathVector.h"
#include "engine/world/Ray.h"

namespace Engine {

// The pure maths of a camera that looks along its local +z with +y up (x to the right), in perspective
// or, when Orthographic is set, straight along its axis with a view OrthographicSize world units high
// from the centre to the top edge.
// Viewport coordinates run 0..1 from the bottom-left corner of the view; z is the distance in front of
// the camera. Screen points are pixels with the origin at the bottom-left.
struct CameraProjection {
    Vector3 Position;
    Quaternion Rotation;
    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    // Width over height of the view.
    float Aspect = 9.0f / 16.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;

    // A world point relative to the camera, in camera axes (x right, y up, z forward).
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at a viewport position and distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // A ray from the camera through a viewport point (z ignored).
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& pixels, float screenWidth, float screenHeight) const;
    // Pixels per world unit for an object at a distance in front of the camera on a screen of a height.
    float PixelsPerUnitAt(float distance, float screenHeight) const;

    // Half the view's height at unit distance in front of a perspective camera (a tangent): the same for
    // every point of one drawing, so a drawing works it out once for the two calls below.
    float HalfHeightAtUnitDistance() const;
    // WorldToViewportPoint of a point already in camera space, given HalfHeightAtUnitDistance().
    Vector3 CameraSpaceToViewport(const Vector3& local, float halfHeightAtUnitDistance) const;
    // PixelsPerUnitAt given HalfHeightAtUnitDistance().
    float PixelsPerUnitAt(float distance, float screenHeight, float halfHeightAtUnitDistance) const;
};

}  // namespace Engine
