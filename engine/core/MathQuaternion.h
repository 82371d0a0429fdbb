#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/MathVector.h"

namespace Engine {

// A rotation as a unit quaternion. Euler angles are in degrees and applied Z, then X, then Y.
struct Quaternion {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // A rotation of angleDegrees about an axis (need not be normalised; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
        const float length = axis.Length();
        if (length <= 0.0f)
            return Identity();
        const float half = angleDegrees * std::numbers::pi_v<float> / 360.0f;
        const float s = std::sin(half) / length;
        return {axis.X * s, axis.Y * s, axis.Z * s, std::cos(half)};
    }

    // A rotation from Euler angles in degrees (Z first, then X, then Y).
    static Quaternion Euler(float x, float y, float z) {
        return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
    }
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.X, degrees.Y, degrees.Z); }

    // Composition: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {W * q.X + X * q.W + Y * q.Z - Z * q.Y, W * q.Y - X * q.Z + Y * q.W + Z * q.X,
                W * q.Z + X * q.Y - Y * q.X + Z * q.W, W * q.W - X * q.X - Y * q.Y - Z * q.Z};
    }

    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u{X, Y, Z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * W + Vector3::Cross(u, t);
    }

    // The opposite rotation (the conjugate, for a unit quaternion).
    constexpr Quaternion Inverse() const { return {-X, -Y, -Z, W}; }

    Quaternion Normalized() const {
        const float length = std::sqrt(X * X + Y * Y + Z * Z + W * W);
        if (length <= 0.0f)
            return Identity();
        return {X / length, Y / length, Z / length, W / length};
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }

    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        const float d = std::fabs(Dot(a, b));
        return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * 180.0f / std::numbers::pi_v<float>;
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
