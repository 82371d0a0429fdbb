/*
 * Implements the renderer interface without any target: drawing calls only raise the base class's
 * counter, which BeginFrame sets back to zero, so the count covers one frame. Clips are ignored,
 * so a call wholly outside a pushed clip still counts. The size is whatever the owner gave, and
 * saving a screenshot fails.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws nothing; keeps a size so that layout, hit-testing and cameras behave as on a screen.
// The headless tests use it.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(PixelSize size = {1080, 1920}) : _size(size) {}

    RendererKind Kind() const override { return RendererKind::Null; }
    PixelSize OutputSize() const override { return _size; }
    // Takes the size unchecked, zero or negative included; it takes effect with the next
    // OutputSize call.
    void SetOutputSize(PixelSize size) { _size = size; }

    void BeginFrame(Color) override { ResetDrawCalls(); }
    void EndFrame() override {}
    void FillRect(const ScreenRect&, Color) override { CountDrawCall(); }
    void FillRoundedRect(const ScreenRect&, float, Color) override { CountDrawCall(); }
    void FillTriangles(std::span<const ScreenVertex>, Color) override { CountDrawCall(); }
    void DrawSprite(const Sprite&, const ScreenRect&, Color, float) override { CountDrawCall(); }
    void DrawText(const TextLayout&, const ScreenRect&, float, Color, HorizontalAlignment,
                  VerticalAlignment) override {
        CountDrawCall();
    }
    void PushClip(const ScreenRect&) override {}
    void PopClip() override {}
    Result<void> SaveScreenshot(const std::filesystem::path&) override {
        return Failure{"the null renderer keeps no pixels"};
    }

private:
    PixelSize _size;
};

}  // namespace Engine
