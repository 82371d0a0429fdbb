/*
 * A renderer for tests that need to know where rectangles were drawn but not how they look. The
 * display calls it like any other renderer; each frame starts with an empty list, and a test reads
 * the list once the frame is over.
 */
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace TavlinTest {

// Draws nothing but keeps every filled rectangle of the last frame, so tests can see where things went.
class RecordingRenderer final : public Engine::Renderer {
public:
    struct Fill {
        Engine::ScreenRect Rect;
        Engine::Color Colour;
    };

    explicit RecordingRenderer(Engine::PixelSize size = {1080, 1920}) : _size(size) {}

    const std::vector<Fill>& Fills() const { return _fills; }

    Engine::RendererKind Kind() const override { return Engine::RendererKind::Null; }
    Engine::PixelSize OutputSize() const override { return _size; }
    // Cleared here and not in EndFrame, so a finished frame's fills stay readable until the next
    // one begins.
    void BeginFrame(Engine::Color) override {
        ResetDrawCalls();
        _fills.clear();
    }
    void EndFrame() override {}
    void FillRect(const Engine::ScreenRect& rect, Engine::Color color) override {
        CountDrawCall();
        _fills.push_back({rect, color});
    }
    // Like triangles, sprites and text below, this raises the draw call count but leaves no entry
    // in Fills().
    void FillRoundedRect(const Engine::ScreenRect&, float, Engine::Color) override { CountDrawCall(); }
    void FillTriangles(std::span<const Engine::ScreenVertex>, Engine::Color) override { CountDrawCall(); }
    void DrawSprite(const Engine::Sprite&, const Engine::ScreenRect&, Engine::Color, float) override {
        CountDrawCall();
    }
    void DrawText(const Engine::TextLayout&, const Engine::ScreenRect&, float, Engine::Color,
                  Engine::HorizontalAlignment, Engine::VerticalAlignment) override {
        CountDrawCall();
    }
    // Clips are ignored, so a fill is recorded at its full size even where a clip would have cut
    // it.
    void PushClip(const Engine::ScreenRect&) override {}
    void PopClip() override {}
    Engine::Result<void> SaveScreenshot(const std::filesystem::path&) override {
        return Engine::Failure{"the recording renderer keeps no pixels"};
    }

private:
    Engine::PixelSize _size;
    std::vector<Fill> _fills;
};

}  // namespace TavlinTest
