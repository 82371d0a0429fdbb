#pragma once

#include <functional>
#include <optional>

#include "engine/core/MathVector.h"

namespace Engine {

class ParticleSystem;
class Renderer;

// Maps a world point to output pixels and gives the pixels per world unit there; nothing when the point
// is not visible (behind the camera).
using ParticleProjection = std::function<std::optional<std::pair<Vector2, float>>(const Vector3& world)>;

// Draws every particle of the system as a square of its size and colour, centred on its projected position.
// Returns how many were drawn. Alpha fades them all (a world view inside a faded panel).
int DrawParticles(Renderer& renderer, const ParticleSystem& system, const ParticleProjection& project,
                  float alpha = 1.0f);

}  // namespace Engine
