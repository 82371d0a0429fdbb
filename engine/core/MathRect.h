#pragma once

#include "engine/core/MathVector.h"

namespace Engine {

// An axis-aligned rectangle by its lower-left corner and size (y grows upwards), as a rectangular
// transform reports its own area.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr Vector2 Min() const { return {X, Y}; }
    constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr bool Contains(const Vector2& p) const {
        return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height;
    }
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect FromMinMax(const Vector2& min, const Vector2& max) {
        return {min.X, min.Y, max.X - min.X, max.Y - min.Y};
    }
};

}  // namespace Engine
