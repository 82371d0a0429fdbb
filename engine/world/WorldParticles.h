#pragma once

#include <optional>
#include <utility>

#include "engine/particles/ParticleDrawing.h"
#include "engine/world/CameraProjection.h"

namespace Engine {

class Camera;
class Renderer;
class World;

// The projection of a camera onto its area of the renderer's output (origin top-left): its viewport, or
// the rectangle of the UI world view that shows it. A plain value: hand it to the particle drawing as
// std::cref so that no function object is built on the heap each frame.
struct CameraParticleArea {
    CameraProjection Projection;
    float Left = 0.0f;
    float Top = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    std::optional<std::pair<Vector2, float>> operator()(const Vector3& world) const;
};

CameraParticleArea CameraParticleProjection(const Camera& camera, const Renderer& renderer);

// Draws every enabled particle system on a layer the camera sees; the world renderer calls it after the
// sprites. Returns how many particles were drawn.
int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer, float alpha = 1.0f);

}  // namespace Engine
