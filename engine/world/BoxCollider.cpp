#include "engine/world/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

std::optional<float> BoxCollider::Raycast(const Ray& worldRay) const {
    const Transform& transform = GetTransform();
    // A box squashed flat on any axis (an object scaled to nothing, say while it pops in) has no
    // volume to hit; its inverse transform would collapse that axis and let every ray through it.
    const Vector3 scale = transform.LossyScale();
    constexpr float Flat = 1e-6f;
    if (std::fabs(scale.X) < Flat || std::fabs(scale.Y) < Flat || std::fabs(scale.Z) < Flat) {
        return std::nullopt;
    }
    // In local space the box is axis aligned; the direction keeps its scale so that the hit parameter
    // stays a world distance.
    const Vector3 origin = transform.InverseTransformPoint(worldRay.Origin);
    const Vector3 ahead = transform.InverseTransformPoint(worldRay.Origin + worldRay.Direction);
    const Ray local{origin, ahead - origin};
    return IntersectBox(local, Center, Size);
}

}  // namespace Engine
