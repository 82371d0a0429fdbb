#pragma once

#include "engine/render/ScreenRect.h"

namespace Engine {

// The geometry of a panel's soft shadow: a few faint rounded layers, each a little larger and lower
// than the panel, that add up to a shade fading outwards. Shared by the layered drawing and the
// cached shadow pictures so that both look the same.
struct ShadowShape {
    static constexpr int Layers = 4;

    struct Layer {
        ScreenRect Rect;
        float Radius = 0.0f;
    };

    // Layer index 1..Layers (the largest last) around a panel, in output pixels.
    static Layer LayerOf(const ScreenRect& panel, float radius, float size, int index) {
        const float grow = size * static_cast<float>(index) / static_cast<float>(Layers);
        return {{panel.X - grow * 0.5f, panel.Y - grow * 0.25f + size * 0.5f, panel.Width + grow,
                 panel.Height + grow},
                radius + grow * 0.5f};
    }
};

}  // namespace Engine
