#include "engine/particles/ParticleDrawing.h"

#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"

namespace Engine {

int DrawParticles(Renderer& renderer, const ParticleSystem& system, const ParticleProjection& project) {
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
        renderer.FillRect(ScreenRect{centre.X - side / 2.0F, centre.Y - side / 2.0F, side, side}, p.Colour);
        ++drawn;
    }
    return drawn;
}

ParticleProjection CameraParticleProjection(const Camera& camera, const Renderer& renderer) {
    const PixelSize screen = renderer.OutputSize();
    const CameraProjection projection = camera.Projection(screen);
    const auto width = static_cast<float>(screen.Width);
    const auto height = static_cast<float>(screen.Height);
    return [projection, width, height](const Vector3& world) -> std::optional<std::pair<Vector2, float>> {
        const Vector3 viewport = projection.WorldToViewportPoint(world);
        if (viewport.Z <= projection.NearClip || viewport.Z > projection.FarClip)
            return std::nullopt;
        // Viewport y grows upwards; output pixels grow downwards.
        return std::pair<Vector2, float>{Vector2{viewport.X * width, (1.0F - viewport.Y) * height},
                                         projection.PixelsPerUnitAt(viewport.Z, height)};
    };
}

int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer) {
    auto* systems = world.GetService<ComponentTicker<ParticleSystem>>();
    if (systems == nullptr)
        return 0;
    const ParticleProjection project = CameraParticleProjection(camera, renderer);
    int drawn = 0;
    systems->ForEach(
        [&](const ParticleSystem& system) { drawn += DrawParticles(renderer, system, project); });
    return drawn;
}

}  // namespace Engine
