/*
 * Applies one active flag to each listed object, skipping references that no longer lead to one.
 */
#include "utils/visual/InvertObjectActivityBehaviour.h"

#include "engine/core/SceneObject.h"

namespace Tavlin::Utils {

void InvertObjectActivityBehaviour::SetAll(bool active) {
    for (const auto& object : InvertObjects) {
        if (Engine::SceneObject* target = object.Get())
            target->SetActive(active);
    }
}

}  // namespace Tavlin::Utils
