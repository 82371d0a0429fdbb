/*
 * Turns a camera component's fields and transform into a projection, and converts between world
 * points and pixels through it. The picture's area is either a viewport fraction of the screen or
 * the rectangle set for a UI view, and Projection and PixelRect choose between them by the same
 * test, so aspect and pixel offsets agree. The free functions find the main camera and gather the
 * cameras that draw on the screen.
 */
#include "engine/world/Camera.h"
#include "engine/world/WorldDrawLists.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

CameraProjection Camera::Projection(PixelSize screen) const {
    CameraProjection projection;
    const Transform& transform = GetTransform();
    projection.Position = transform.Position();
    projection.Rotation = transform.Rotation();
    projection.FieldOfView = FieldOfView;
    projection.Orthographic = Orthographic;
    projection.OrthographicSize = OrthographicSize;
    projection.NearClip = NearClip;
    projection.FarClip = FarClip;
    float width = static_cast<float>(screen.Width) * ViewportRect.Width;
    float height = static_cast<float>(screen.Height) * ViewportRect.Height;
    // Until a view camera has been given an area, it keeps the viewport's size computed above.
    if (_target == CameraTarget::UiView && _targetArea) {
        width = _targetArea->Width;
        height = _targetArea->Height;
    }
    // A 1080 by 1920 area gives 0.5625; an area without height falls back to 1 and avoids dividing
    // by zero.
    projection.Aspect = height > 0.0f ? width / height : 1.0f;
    return projection;
}

CameraProjection Camera::Projection() const {
    return Projection(_screen);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Projection().WorldToViewportPoint(world);
}

Rect Camera::PixelRect() const {
    if (_target == CameraTarget::UiView && _targetArea) {
        return *_targetArea;
    }
    const auto width = static_cast<float>(_screen.Width);
    const auto height = static_cast<float>(_screen.Height);
    return {ViewportRect.X * width, ViewportRect.Y * height, ViewportRect.Width * width,
            ViewportRect.Height * height};
}

bool Camera::CoversWholeScreen() const {
    return _target == CameraTarget::Screen && ViewportRect.X <= 0.0f && ViewportRect.Y <= 0.0f &&
           ViewportRect.Width >= 1.0f && ViewportRect.Height >= 1.0f;
}

bool Camera::Sees(const SceneObject& object) const {
    return CullingMask.Contains(object.Layer());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect area = PixelRect();
    // Viewport 0.5 in an area starting at X 100 and 400 wide lands on pixel 300. Depth passes
    // through unscaled.
    return {area.X + viewport.X * area.Width, area.Y + viewport.Y * area.Height, viewport.Z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixels) const {
    const Rect area = PixelRect();
    // Pixels are made relative to the area's corner first, because the projection counts from the
    // corner of its own view.
    return Projection().ScreenPointToRay(pixels - area.Min(), area.Width, area.Height);
}

Camera* FindMainCamera(World& world) {
    Camera* best = nullptr;
    // The comparison below is strict, so of several main cameras with equal depth the first one
    // found wins.
    for (SceneObject* root : world.Scenes().AllRootObjects()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->IsActiveAndEnabled() && camera->IsMainCamera &&
                camera->Target() == CameraTarget::Screen &&
                (best == nullptr || camera->Depth > best->Depth)) {
                best = camera;
            }
        }
    }
    return best;
}

void CollectScreenCameras(World& world, std::vector<Ref<Camera>>& cameras) {
    cameras.clear();
    // The list arrives already sorted by depth, and filtering it in sequence keeps that order.
    for (const Ref<Camera>& ref : WorldDrawLists::For(world).ScreenCameras()) {
        // The lists are refreshed after structural changes; one disabled since then is left out here.
        if (Camera* camera = ref.Get();
            camera != nullptr && camera->IsActiveAndEnabled() && camera->Target() == CameraTarget::Screen) {
            cameras.push_back(ref);
        }
    }
}

}  // namespace Engine
