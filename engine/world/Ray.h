#pragma once

#include "engine/core/MathVector.h"

#include <optional>

namespace Engine {

// A half-line from an origin along a unit direction.
struct Ray {
    Vector3 Origin;
    Vector3 Direction{0, 0, 1};

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

// The distance along a ray (direction need not be unit length here) at which it enters an axis-aligned
// box given by its centre and size, or nothing when it misses or the box lies behind the origin.
// A ray starting inside the box hits at distance 0.
std::optional<float> IntersectBox(const Ray& ray, const Vector3& center, const Vector3& size);

}  // namespace Engine
