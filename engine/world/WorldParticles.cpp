#include "engine/world/WorldParticles.h"

#include <optional>
#include <utility>

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"

namespace Engine {

// Particles land in the camera's own area of the output, like its sprites: a camera that draws into
// a band of the screen maps its viewport onto that band, not onto the whole output.
ParticleProjection CameraParticleProjection(const Camera& camera, const Renderer& renderer) {
    const PixelSize screen = renderer.OutputSize();
    const bool onScreen = camera.Target() == CameraTarget::Screen;
    const CameraProjection projection = onScreen ? camera.Projection(screen) : camera.Projection();
    const auto screenWidth = static_cast<float>(screen.Width);
    const auto screenHeight = static_cast<float>(screen.Height);
    const Rect& viewport = camera.ViewportRect;
    // A camera shown by a UI world view draws into the view's rectangle instead of its viewport.
    const Rect area = onScreen ? Rect{viewport.X * screenWidth, viewport.Y * screenHeight,
                                      viewport.Width * screenWidth, viewport.Height * screenHeight}
                               : camera.PixelRect();
    const float left = area.X;
    const float width = area.Width;
    const float height = area.Height;
    // The area counts from the bottom; output pixels count from the top.
    const float top = screenHeight - area.Y - area.Height;
    return [projection, left, top, width,
            height](const Vector3& world) -> std::optional<std::pair<Vector2, float>> {
        const Vector3 at = projection.WorldToViewportPoint(world);
        if (at.Z <= projection.NearClip || at.Z > projection.FarClip)
            return std::nullopt;
        return std::pair<Vector2, float>{Vector2{left + at.X * width, top + (1.0F - at.Y) * height},
                                         projection.PixelsPerUnitAt(at.Z, height)};
    };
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
