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
    projection.Aspect = screen.Height > 0 ? static_cast<float>(screen.Width) / static_cast<float>(screen.Height) : 1.0f;
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return Projection().WorldToViewportPoint(world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.X * static_cast<float>(_screen.Width), viewport.Y * static_cast<float>(_screen.Height), viewport.Z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixels) const {
    return Projection().ScreenPointToRay(pixels, static_cast<float>(_screen.Width), static_cast<float>(_screen.Height));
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
