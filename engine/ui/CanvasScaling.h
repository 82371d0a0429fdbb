#pragma once

#include "engine/render/ScreenRect.h"

namespace Engine {

// How a screen-space canvas maps its reference resolution onto the window.
struct CanvasScaling {
    float ReferenceWidth = 1080.0f;
    float ReferenceHeight = 1920.0f;
    // 0 matches the width, 1 the height, values between blend the two on a logarithmic scale.
    float MatchWidthOrHeight = 0.5f;

    // Output pixels per canvas unit for a screen size.
    float ScaleFactor(PixelSize screen) const;
    // The canvas size in canvas units for a screen size (the screen divided by the scale factor).
    float CanvasWidth(PixelSize screen) const;
    float CanvasHeight(PixelSize screen) const;
};

}  // namespace Engine
