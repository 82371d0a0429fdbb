/*
 * Moves its object along the X axis on a sine wave around the place where it started.
 */
#include "scenes/gallery/GalleryCameraMover.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace Tavlin {

void GalleryCameraMover::Start() {
    _origin = GetTransform().Position();
}

void GalleryCameraMover::Update() {
    const double time = GetWorld().GetTime().GameTime();
    const auto offset = static_cast<float>(std::sin(time * Frequency * 2.0 * std::numbers::pi)) * Amplitude;
    // Adding to the stored origin, not the current position, keeps offsets from piling up.
    GetTransform().SetPosition(_origin + Engine::Vector3{offset, 0, 0});
}

}  // namespace Tavlin
