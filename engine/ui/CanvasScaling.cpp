/*
 * Blends the width and height ratios between window and reference into one scale, from which the
 * canvas size follows by division.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaling::ScaleFactor(PixelSize screen) const {
    // Keeps log2 and the divisions away from zero or negative sizes.
    if (screen.Width <= 0 || screen.Height <= 0 || ReferenceWidth <= 0.0f || ReferenceHeight <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // A 2160 x 1920 window against 1080 x 1920 gives logs 1 and 0; a match of 0.5 yields 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(static_cast<float>(screen.Width) / ReferenceWidth);
    const float logHeight = std::log2(static_cast<float>(screen.Height) / ReferenceHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaling::CanvasWidth(PixelSize screen) const {
    return static_cast<float>(screen.Width) / ScaleFactor(screen);
}

float CanvasScaling::CanvasHeight(PixelSize screen) const {
    return static_cast<float>(screen.Height) / ScaleFactor(screen);
}

}  // namespace Engine
