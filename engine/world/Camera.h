#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathRect.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenRect.h"
#include "engine/world/CameraProjection.h"
#include "engine/world/LayerMask.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {

// What a camera does with its area before drawing: fill it with its background colour, or draw over
// what cameras of a lower depth drew.
enum class CameraClearFlags { SolidColor, DepthOnly };

// Where a camera's picture goes: its viewport of the screen, or a UI world view that shows it inside
// a rectangle of a canvas (and then the camera draws nothing on the screen by itself).
enum class CameraTarget { Screen, UiView };

// A camera on a scene object: it looks along the object's local +z with +y up, in perspective or
// orthographic. Every enabled screen camera draws, in ascending depth, the objects whose layer its
// culling mask takes; pointer presses that the UI does not take are picked through the same cameras,
// the highest depth first.
class Camera : public Component {
public:
    // Vertical field of view in degrees (perspective cameras).
    float FieldOfView = 60.0f;
    bool Orthographic = false;
    // Half the view's height in world units (orthographic cameras).
    float OrthographicSize = 5.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    // Cameras draw in ascending depth; the main camera with the highest depth is FindMainCamera's.
    float Depth = 0.0f;
    bool IsMainCamera = true;
    Color BackgroundColor = Color::FromHex(0x1f2a3a);
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    // The layers this camera draws and picks.
    LayerMask CullingMask;
    // The part of the screen the camera draws into, 0..1 from the bottom-left (the whole screen by default).
    Rect ViewportRect{0, 0, 1, 1};

    // The projection for a screen size (the last drawn one when none is given).
    CameraProjection Projection(PixelSize screen) const;
    CameraProjection Projection() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Pixels with the origin at the bottom-left, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector2& pixels) const;
    // The camera's area of the screen in pixels (origin bottom-left): its viewport of the screen, or the
    // rectangle its UI world view last drew into.
    Rect PixelRect() const;
    bool CoversWholeScreen() const;
    // Whether the camera draws an object of this layer.
    bool Sees(const SceneObject& object) const;

    // The screen size the camera projects onto; the renderer sets it every frame.
    void SetScreenSize(PixelSize size) { _screen = size; }
    PixelSize ScreenSize() const { return _screen; }

    CameraTarget Target() const { return _target; }
    // Sends the picture to a UI world view (UiWorldView does this) or back to the screen.
    void SetTarget(CameraTarget target) { AssignAndMark(_target, target, WorldChange::Structure); }
    // The view's rectangle in screen pixels (origin bottom-left); a UiWorldView sets it when it draws.
    void SetTargetArea(const Rect& pixels) { _targetArea = pixels; }

    // Notes the scale the camera draws at now (its field of view or orthographic size, and its position
    // along its view) and says whether it differs from the one noted the time before: a zoom, during
    // which the sizes of everything drawn change every frame (WorldRenderer asks once per drawing).
    bool NoteDrawnScale(float view, float along) {
        const bool changed = _drawnScale && (_drawnScale->first != view || _drawnScale->second != along);
        _drawnScale = std::pair<float, float>(view, along);
        return changed;
    }

private:
    PixelSize _screen{1080, 1920};
    std::optional<std::pair<float, float>> _drawnScale;
    CameraTarget _target = CameraTarget::Screen;
    std::optional<Rect> _targetArea;
};

// The main camera of a world: the enabled main camera with the highest depth, or nullptr.
Camera* FindMainCamera(World& world);

// The enabled cameras that draw on the screen, in ascending depth (ties in tree order). Fills a vector
// the caller keeps, so that a frame does not allocate a new one.
void CollectScreenCameras(World& world, std::vector<Ref<Camera>>& cameras);

}  // namespace Engine
