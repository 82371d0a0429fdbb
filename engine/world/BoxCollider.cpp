#include "engine/world/BoxCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

std::optional<float> BoxCollider::Raycast(const Ray& worldRay) const {
    const Transform& transform = GetTransform();
    // In local space the box is axis aligned; the direction keeps its scale so that the hit parameter
    // stays a world distance.
    const Vector3 origin = transform.InverseTransformPoint(worldRay.Origin);
    const Vector3 ahead = transform.InverseTransformPoint(worldRay.Origin + worldRay.Direction);
    const Ray local{origin, ahead - origin};
    return IntersectBox(local, Center, Size);
}

}  // namespace Engine
