#pragma once

#include <functional>
#include <optional>

#include "engine/core/MathVector.h"

namespace Engine {

class Camera;
class ParticleSystem;
class Renderer;
class World;

// Maps a world point to output pixels and gives the pixels per world unit there; nothing when the point
// is not visible (behind the camera).
using ParticleProjection = std::function<std::optional<std::pair<Vector2, float>>(const Vector3& world)>;

// Draws every particle of the system as a square of its size and colour, centred on its projected position.
// Returns how many were drawn. Alpha fades them all (a world view inside a faded panel).
int DrawParticles(Renderer& renderer, const ParticleSystem& system, const ParticleProjection& project,
                  float alpha = 1.0f);

// The projection of a camera onto its area of the renderer's output (origin top-left): its viewport, or
// the rectangle of the UI world view that shows it.
ParticleProjection CameraParticleProjection(const Camera& camera, const Renderer& renderer);

// Draws every enabled particle system on a layer the camera sees; the world renderer calls it after the
// sprites. Returns how many particles were drawn.
int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer, float alpha = 1.0f);

}  // namespace Engine
