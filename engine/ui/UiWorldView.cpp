/*
 * Shows a world camera's picture inside a UI rectangle: SetCamera redirects the camera from the
 * screen to this view, and Draw gives it the output size and area before rendering, so later pixel
 * queries on the camera use the rectangle last drawn.
 */
#include "engine/ui/UiWorldView.h"

#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

namespace Engine {

void UiWorldView::SetCamera(Camera* camera) {
    _camera = camera;
    if (camera != nullptr) {
        camera->SetTarget(CameraTarget::UiView);
    }
}

void UiWorldView::Draw(UiDrawContext& context, const ScreenRect& rect) {
    Camera* camera = _camera.Get();
    const float alpha = context.Alpha * GetColor().A;
    if (camera == nullptr || !camera->IsActiveAndEnabled() || rect.IsEmpty() || alpha <= 0.0f) {
        return;
    }
    Renderer& renderer = context.Target;
    // The height flips the rectangle to a bottom-left origin: on 1920 rows, Y 100 with height 300
    // becomes 1520.
    const PixelSize screen = renderer.OutputSize();
    camera->SetScreenSize(screen);
    // The camera projects into this rectangle; its own pixel queries (WorldToScreenPoint) answer in it too.
    camera->SetTargetArea(
        {rect.X, static_cast<float>(screen.Height) - rect.Y - rect.Height, rect.Width, rect.Height});
    renderer.PushClip(rect);
    if (DrawBackground) {
        renderer.FillRect(rect, camera->BackgroundColor.WithAlphaScaled(alpha));
    }
    WorldRenderer::DrawInto(GetWorld(), *camera, renderer, rect, alpha);
    renderer.PopClip();
}

}  // namespace Engine
