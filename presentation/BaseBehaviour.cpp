/*
 * Readies a screen component and finds where it is drawn. Position goes from the component's
 * rectangle through the enclosing canvas's camera, and missing parts give zero instead of failing.
 */
#include "presentation/BaseBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

ScreenContext& BaseBehaviour::Screen() const {
    return Context().GetScreenContext();
}

void BaseBehaviour::OnGameContextReady() {
    // Set before the hook runs, so a subclass can still turn interaction off in
    // OnGameContextReadyInternal.
    SetInteractable(true);
    OnGameContextReadyInternal();
    RegisterEvents();
}

Engine::Vector3 BaseBehaviour::GetViewportPosition() {
    // The camera is kept once found; while there is none, each call searches the parents again.
    if (!CanvasCamera) {
        if (const auto* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>())
            CanvasCamera = canvas->WorldCamera;
    }
    const Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    if (!CanvasCamera || rect == nullptr)
        return {};
    return GetViewportPosition(*rect, *CanvasCamera);
}

Engine::Vector3 BaseBehaviour::GetViewportPosition(const Engine::RectTransform& rect,
                                                   const Engine::Camera& camera) {
    Engine::Vector3 sum;
    for (const Engine::Vector3& corner : rect.GetWorldCorners())
        sum = sum + corner;
    // A quarter of the corner sum is the centre: x of 0, 0, 4 and 4 gives 2.
    return camera.WorldToViewportPoint(sum * 0.25f);
}

float BaseBehaviour::GetCameraDepth() const {
    const auto* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>();
    if (canvas == nullptr || !canvas->WorldCamera)
        return 0.0f;
    return canvas->WorldCamera->Depth;
}

}  // namespace Tavlin
