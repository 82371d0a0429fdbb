#pragma once

#include <algorithm>

namespace Engine {

// A rectangle in output pixels: origin at the top-left corner of the render target, y growing down.
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    bool IsEmpty() const { return Width <= 0.0f || Height <= 0.0f; }
    bool Contains(float px, float py) const { return px >= X && px < Right() && py >= Y && py < Bottom(); }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    ScreenRect Intersect(const ScreenRect& other) const {
        const float left = std::max(X, other.X);
        const float top = std::max(Y, other.Y);
        const float right = std::min(Right(), other.Right());
        const float bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top) {
            return ScreenRect{left, top, 0.0f, 0.0f};
        }
        return ScreenRect{left, top, right - left, bottom - top};
    }
    bool operator==(const ScreenRect&) const = default;
};

// Size of a render target in pixels.
struct PixelSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelSize&) const = default;
};

// One corner of a triangle drawn in output pixels.
struct ScreenVertex {
    float X = 0.0f;
    float Y = 0.0f;
};

}  // namespace Engine
