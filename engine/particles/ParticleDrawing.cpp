#include "engine/particles/ParticleDrawing.h"

#include <optional>
#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"

namespace Engine {

int DrawParticles(Renderer& renderer, const ParticleSystem& system, const ParticleProjection& project,
                  float alpha) {
    if (!project)
        return 0;
    int drawn = 0;
    for (const Particle& p : system.Particles()) {
        if (p.Colour.A <= 0.0F || p.Size <= 0.0F)
            continue;
        const auto projected = project(system.WorldPosition(p));
        if (!projected)
            continue;
        const auto& [centre, pixelsPerUnit] = *projected;
        const float side = p.Size * pixelsPerUnit;
        renderer.FillRect(ScreenRect{centre.X - side / 2.0F, centre.Y - side / 2.0F, side, side},
                          p.Colour.WithAlphaScaled(alpha));
        ++drawn;
    }
    return drawn;
}

int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer, float alpha) {
    auto* systems = world.GetService<ComponentTicker<ParticleSystem>>();
    if (systems == nullptr)
        return 0;
    // The projection is made only when a system has something to show (it allocates).
    std::optional<ParticleProjection> project;
    int drawn = 0;
    systems->ForEach([&](const ParticleSystem& system) {
        if (system.ParticleCount() == 0 || !camera.Sees(system.GetSceneObject()))
            return;
        if (!project)
            project = CameraParticleProjection(camera, renderer);
        drawn += DrawParticles(renderer, system, *project, alpha);
    });
    return drawn;
}

}  // namespace Engine
