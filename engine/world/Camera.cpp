#include "engine/world/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

CameraProjection Camera::Projection(PixelSize screen) const {
    CameraProjection projection;
    const Transform& transform = GetTransform();
    projection.Position = transform.Position();
    projection.Rotation = transform.Rotation();
    projection.FieldOfView = FieldOfView;
    projection.NearClip = NearClip;
    projection.FarClip = FarClip;
    const float width = static_cast<float>(screen.Width) * ViewportRect.Width;
    const float height = static_cast<float>(screen.Height) * ViewportRect.Height;
    projection.Aspect = height > 0.0f ? width / height : 1.0f;
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Projection().WorldToViewportPoint(world);
}

Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(_screen.Width);
    const auto height = static_cast<float>(_screen.Height);
    return {ViewportRect.X * width, ViewportRect.Y * height, ViewportRect.Width * width, ViewportRect.Height * height};
}

bool Camera::CoversWholeScreen() const {
    return ViewportRect.X <= 0.0f && ViewportRect.Y <= 0.0f && ViewportRect.Width >= 1.0f && ViewportRect.Height >= 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect area = PixelRect();
    return {area.X + viewport.X * area.Width, area.Y + viewport.Y * area.Height, viewport.Z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixels) const {
    const Rect area = PixelRect();
    return Projection().ScreenPointToRay(pixels - area.Min(), area.Width, area.Height);
}

Camera* FindMainCamera(World& world) {
    Camera* best = nullptr;
    for (SceneObject* root : AllRootObjects(world)) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->IsActiveAndEnabled() && camera->IsMainCamera && (best == nullptr || camera->Depth > best->Depth)) {
                best = camera;
            }
        }
    }
    return best;
}

}  // namespace Engine
