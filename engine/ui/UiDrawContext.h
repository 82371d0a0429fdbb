#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// What a UI graphic needs to draw itself: the renderer, the canvas scale (pixels per canvas unit) and
// the alpha inherited from its alpha groups.
struct UiDrawContext {
    Renderer& Target;
    float Scale = 1.0f;
    float Alpha = 1.0f;
};

}  // namespace Engine
