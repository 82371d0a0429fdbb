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
// Returns how many were drawn.
int DrawParticles(Renderer& renderer, const ParticleSystem& system, const ParticleProjection& project);

// The projection of a perspective camera onto the renderer's output (origin top-left).
ParticleProjection CameraParticleProjection(const Camera& camera, const Renderer& renderer);

// Draws every enabled particle system of the world as the camera sees it; the world renderer calls it
// after the sprites. Returns how many particles were drawn.
int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer);

}  // namespace Engine
