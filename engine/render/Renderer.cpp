/*
 * Draws a panel's soft shadow with a back end's own clip and rounded-fill calls, from layer
 * ShadowShape::Layers down to 1, so that overlapping layers add up.
 */
#include "engine/render/Renderer.h"

#include "engine/render/ShadowShape.h"

namespace Engine {

void Renderer::DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) {
    // Only the strips around the panel are drawn: the panel covers the rest.
    for (int i = ShadowShape::Layers; i >= 1; --i) {
        const ShadowShape::Layer layer = ShadowShape::LayerOf(panel, radius, size, i);
        const ScreenRect& outer = layer.Rect;
        // Top and bottom strips span the layer's full width, the side strips just the panel's
        // height. They share no area, so no corner is blended twice.
        const ScreenRect strips[4] = {
            {outer.X, outer.Y, outer.Width, panel.Y - outer.Y},
            {outer.X, panel.Bottom(), outer.Width, outer.Bottom() - panel.Bottom()},
            {outer.X, panel.Y, panel.X - outer.X, panel.Height},
            {panel.Right(), panel.Y, outer.Right() - panel.Right(), panel.Height},
        };
        for (const ScreenRect& strip : strips) {
            // Where a layer does not reach past the panel, the strip's size is zero or negative.
            if (strip.Width > 0.0f && strip.Height > 0.0f) {
                PushClip(strip);
                FillRoundedRect(outer, layer.Radius, shade);
                PopClip();
            }
        }
    }
}

}  // namespace Engine
