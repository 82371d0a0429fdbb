#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathRect.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenRect.h"
#include "engine/world/CameraProjection.h"

namespace Engine {

// A perspective camera on a scene object: it looks along the object's local +z with +y up. The world
// renderer draws through the main camera; pointer presses that the UI does not take are picked
// through it.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    // Cameras draw in ascending depth; the main camera with the highest depth picks.
    float Depth = 0.0f;
    bool IsMainCamera = true;
    Color BackgroundColor = Color::FromHex(0x1f2a3a);
    // The part of the screen the camera draws into, 0..1 from the bottom-left (the whole screen by default).
    Rect ViewportRect{0, 0, 1, 1};

    // The projection for a screen size (the last drawn one when none is given).
    CameraProjection Projection(PixelSize screen) const;
    CameraProjection Projection() const { return Projection(_screen); }
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Pixels with the origin at the bottom-left, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector2& pixels) const;
    // The camera's area of the screen in pixels (origin bottom-left).
    Rect PixelRect() const;
    bool CoversWholeScreen() const;

    // The screen size the camera projects onto; the renderer sets it every frame.
    void SetScreenSize(PixelSize size) { _screen = size; }
    PixelSize ScreenSize() const { return _screen; }

private:
    PixelSize _screen{1080, 1920};
};

// The main camera of a world: the enabled main camera with the highest depth, or nullptr.
Camera* FindMainCamera(World& world);

}  // namespace Engine
