#pragma once

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The harness's screen: it keeps a size so that layout, hit tests and cameras behave as on a device,
// but draws nothing in the frames it steps. Only Capture draws, one frame into an offscreen surface
// made on first use, and writes it as PNG; a script that never asks for a picture never pays for one.
class OnDemandRenderer final : public Renderer {
public:
    explicit OnDemandRenderer(PixelSize size = {1080, 1920}) : _size(size) {}

    RendererKind Kind() const override { return RendererKind::Offscreen; }
    PixelSize OutputSize() const override { return _size; }

    // Runs drawFrame (which must draw one whole frame through this renderer, BeginFrame to EndFrame)
    // into the offscreen surface, then writes it to file. A failure says which failed.
    Result<void> Capture(const std::function<void()>& drawFrame, const std::filesystem::path& file);

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const ScreenRect& rect, Color color) override;
    void FillRoundedRect(const ScreenRect& rect, float radius, Color color) override;
    void DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) override;
    void FillTriangles(std::span<const ScreenVertex> vertices, Color color) override;
    void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees) override;
    void DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                  HorizontalAlignment horizontal, VerticalAlignment vertical) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;
    Result<void> SaveScreenshot(const std::filesystem::path& file) override;

private:
    // The surface being drawn into, or nullptr outside Capture.
    Renderer* Target() const { return _capturing ? _offscreen.get() : nullptr; }

    PixelSize _size;
    std::unique_ptr<OffscreenRenderer> _offscreen;
    bool _capturing = false;
};

}  // namespace Engine
