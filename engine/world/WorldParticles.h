#pragma once

#include "engine/particles/ParticleDrawing.h"

namespace Engine {

class Camera;
class Renderer;
class World;

// The projection of a camera onto its area of the renderer's output (origin top-left): its viewport, or
// the rectangle of the UI world view that shows it.
ParticleProjection CameraParticleProjection(const Camera& camera, const Renderer& renderer);

// Draws every enabled particle system on a layer the camera sees; the world renderer calls it after the
// sprites. Returns how many particles were drawn.
int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer, float alpha = 1.0f);

}  // namespace Engine
