/*
 * Projects the particles one by one and fills their squares in list order without sorting by
 * depth, so later ones are drawn over earlier ones.
 */
#include "engine/particles/ParticleDrawing.h"

#include <optional>
#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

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
        // The rectangle starts half a side before the centre on both axes: size 0.5 at 40 pixels
        // per unit gives a side of 20 and an offset of 10.
        renderer.FillRect(ScreenRect{centre.X - side / 2.0F, centre.Y - side / 2.0F, side, side},
                          p.Colour.WithAlphaScaled(alpha));
        ++drawn;
    }
    return drawn;
}

}  // namespace Engine
