// While a camera zooms (its field of view changes or it moves along its view) the renderer is told that
// sizes are in flux, for the sprites of that drawing only; a pan or a still camera is no zoom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

namespace Engine {
namespace {

// Keeps whether sizes were in flux when each drawing began and whether flux ended with it.
class FluxRecorder final : public Renderer {
public:
    std::vector<bool> Flux;
    bool Current = false;

    RendererKind Kind() const override { return RendererKind::Null; }
    PixelSize OutputSize() const override { return {360, 640}; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const ScreenRect&, Color) override {}
    void FillRoundedRect(const ScreenRect&, float, Color) override {}
    void FillTriangles(std::span<const ScreenVertex>, Color) override {}
    void DrawSprite(const Sprite&, const ScreenRect&, Color, float) override {}
    void DrawText(const TextLayout&, const ScreenRect&, float, Color, HorizontalAlignment,
                  VerticalAlignment) override {}
    void PushClip(const ScreenRect&) override {}
    void PopClip() override {}
    Engine::Result<void> SaveScreenshot(const std::filesystem::path&) override { return Engine::Failure{}; }
    void SetSizesInFlux(bool inFlux) override {
        if (inFlux || Current)
            Flux.push_back(inFlux);
        Current = inFlux;
    }
};

TEST(ZoomFlux, OnlyAZoomPutsSizesInFluxAndOnlyWhileItsCameraDraws) {
    World world;
    SceneObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    FluxRecorder renderer;
    const auto draw = [&] {
        renderer.Flux.clear();
        WorldRenderer::Draw(world, camera, renderer);
        return renderer.Flux;
    };
    draw();  // the first drawing has nothing to compare with
    EXPECT_TRUE(draw().empty()) << "still";
    object.GetTransform().SetPosition({3, 1, -10});
    EXPECT_TRUE(draw().empty()) << "a pan";
    object.GetTransform().SetPosition({3, 1, -8});
    EXPECT_EQ(draw(), (std::vector<bool>{true, false})) << "a move along the view, ended with the drawing";
    camera.FieldOfView = 40.0f;
    EXPECT_EQ(draw(), (std::vector<bool>{true, false})) << "a narrower view";
    EXPECT_TRUE(draw().empty()) << "come to rest";
    EXPECT_FALSE(renderer.Current);
}

}  // namespace
}  // namespace Engine
