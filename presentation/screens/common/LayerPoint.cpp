/*
 * Converts a screen point into a layer's local units by taking it relative to the layer's first
 * corner and scaling each axis separately.
 */
#include "presentation/screens/common/LayerPoint.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace Tavlin {

Engine::Vector2 ScreenToLayer(const Engine::SceneObject& layer, Engine::Vector2 pixels) {
    const Engine::RectTransform* rect = layer.GetRectTransform();
    if (rect == nullptr)
        return pixels;
    const auto corners = rect->GetWorldCorners();
    const Engine::Rect local = rect->GetRect();
    const float width = corners[2].X - corners[0].X;
    const float height = corners[2].Y - corners[0].Y;
    if (width <= 0.0f || height <= 0.0f)
        return pixels;
    // With a layer 1000 pixels wide from X 0 and 500 units wide locally, pixel 300 becomes 150.
    return {(pixels.X - corners[0].X) * local.Width / width,
            (pixels.Y - corners[0].Y) * local.Height / height};
}

}  // namespace Tavlin
