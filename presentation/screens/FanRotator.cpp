/*
 * Turns its object by FanSpeed per Update, unscaled by elapsed time.
 */
#include "presentation/screens/FanRotator.h"

#include "engine/core/Transform.h"

namespace Tavlin {

void FanRotator::Update() {
    GetTransform().Rotate(Engine::Vector3{0, 1, 0}, FanSpeed);
}

}  // namespace Tavlin
