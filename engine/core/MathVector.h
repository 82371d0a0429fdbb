/*
 * Plain float vectors in two and three dimensions, with the arithmetic that the rectangle,
 * quaternion and transform code builds on. Operators return new values and the compound forms
 * change the vector in place. Nothing here clamps, normalises or checks its input, so callers keep
 * values in range.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 2-D vector: UI positions, sizes, anchors and pivots (y grows upwards).
struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2 operator+(const Vector2& o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    // The divisor is not checked: zero gives infinities, or NaN for a component that is itself
    // zero.
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    // Exact comparison per component; for computed values use ApproximatelyEqual, since rounding
    // alone can make this false.
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product (scaling a size by a factor per axis).
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.X * b.X, a.Y * b.Y}; }
    // t is not limited to 0..1: between 2 and 6, 0.25 gives 3 and 1.5 gives 8, past the end.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.X * b.X + a.Y * b.Y; }
    float Length() const { return std::sqrt(X * X + Y * Y); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Length(); }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

// A 3-D vector: positions, scales and directions of scene objects.
struct Vector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    // The z default lets a two-value brace list make a point in the z = 0 plane.
    constexpr Vector3(float x, float y, float z = 0.0f) : X(x), Y(y), Z(z) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed; Z stays 0.
    constexpr explicit Vector3(const Vector2& v) : X(v.X), Y(v.Y) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {X, Y}; }

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.X * b.X, a.Y * b.Y, a.Z * b.Z};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
    }
    // Operand order matters: X cross Y gives (0, 0, 1), and swapping the two negates the result.
    // Quaternion's vector rotation depends on this order.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Whether two vectors agree within a tolerance per component (float results of transform maths).
inline bool ApproximatelyEqual(const Vector2& a, const Vector2& b, float tolerance = 1e-4f) {
    // The tolerance is absolute and inclusive, not scaled to the values. Near 5000 neighbouring
    // floats are about 0.0005 apart, so the default there accepts only equal numbers; pass a
    // larger one for large coordinates. A NaN component makes the result false.
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance;
}
inline bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Z - b.Z) <= tolerance;
}

}  // namespace Engine
