/*
 * Intersects a ray with a box by cutting the ray against one pair of parallel faces per axis and
 * keeping the stretch that lies between all of them.
 */
#include "engine/world/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

std::optional<float> IntersectBox(const Ray& ray, const Vector3& center, const Vector3& size) {
    const float origin[3] = {ray.Origin.X - center.X, ray.Origin.Y - center.Y, ray.Origin.Z - center.Z};
    const float direction[3] = {ray.Direction.X, ray.Direction.Y, ray.Direction.Z};
    const float half[3] = {std::fabs(size.X) * 0.5f, std::fabs(size.Y) * 0.5f, std::fabs(size.Z) * 0.5f};
    // Starting at 0 discards what lies behind the origin: a box wholly behind has a negative exit,
    // which fails the test below.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it misses unless it already runs
        // between them.
        if (std::fabs(direction[axis]) < 1e-8f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-half[axis] - origin[axis]) / direction[axis];
        float t1 = (half[axis] - origin[axis]) / direction[axis];
        // A negative direction meets the far face first; swapping keeps t0 as the entry.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    return enter;
}

}  // namespace Engine
