#include "engine/world/WorldParticles.h"

#include <functional>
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
CameraParticleArea CameraParticleProjection(const Camera& camera, const Renderer& renderer) {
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
    // The area counts from the bottom; output pixels count from the top.
    return CameraParticleArea{projection, area.X, screenHeight - area.Y - area.Height, area.Width,
                              area.Height};
}

std::optional<std::pair<Vector2, float>> CameraParticleArea::operator()(const Vector3& world) const {
    const Vector3 at = Projection.WorldToViewportPoint(world);
    if (at.Z <= Projection.NearClip || at.Z > Projection.FarClip)
        return std::nullopt;
    return std::pair<Vector2, float>{Vector2{Left + at.X * Width, Top + (1.0F - at.Y) * Height},
                                     Projection.PixelsPerUnitAt(at.Z, Height)};
}

int DrawAllParticles(World& world, const Camera& camera, Renderer& renderer, float alpha) {
    auto* systems = world.GetService<ComponentTicker<ParticleSystem>>();
    if (systems == nullptr)
        return 0;
    // The projection is worked out only when a system has something to show.
    std::optional<CameraParticleArea> area;
    int drawn = 0;
    systems->ForEach([&](const ParticleSystem& system) {
        if (system.ParticleCount() == 0 || !camera.Sees(system.GetSceneObject()))
            return;
        if (!area)
            area = CameraParticleProjection(camera, renderer);
        drawn += DrawParticles(renderer, system, ParticleProjection(std::cref(*area)), alpha);
    });
    return drawn;
}

}  // namespace Engine
