#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"
#include "engine/world/Ray.h"

#include <optional>

namespace Engine {

// A box in the object's local space that world picking hits: a pointer press, release and click on it
// go to the pointer handlers of its object (and its ancestors, first one that has them).
class BoxCollider : public Component {
public:
    Vector3 Center;
    Vector3 Size{1.0f, 1.0f, 1.0f};

    // Distance along a world ray to where it enters the box, or nothing.
    std::optional<float> Raycast(const Ray& worldRay) const;
};

}  // namespace Engine
