/*
 * Passes drawing calls on to an offscreen renderer while Capture runs and drops them otherwise,
 * counting the draws either way. Capture sets _capturing around the caller's drawFrame, and Target
 * turns that flag into the surface or nullptr. The offscreen renderer outlives the capture, so
 * SaveScreenshot can use it later.
 */
#include "engine/runtime/OnDemandRenderer.h"

namespace Engine {

Result<void> OnDemandRenderer::Capture(const std::function<void()>& drawFrame,
                                       const std::filesystem::path& file) {
    if (!_offscreen) {
        _offscreen = std::make_unique<OffscreenRenderer>(_size);
    }
    // A renderer that is not ready stays in place, so a later call tests it again instead of
    // building another.
    if (!_offscreen->IsReady()) {
        return Failure{"the offscreen renderer could not be created"};
    }
    _capturing = true;
    try {
        drawFrame();
    } catch (...) {
        // Without this reset, frames stepped after an exception would go on drawing into the
        // offscreen surface.
        _capturing = false;
        throw;
    }
    _capturing = false;
    return _offscreen->SaveScreenshot(file);
}

void OnDemandRenderer::BeginFrame(Color clear) {
    // The count restarts with each frame, captured or not, and the draw methods add to it before
    // asking for a target.
    ResetDrawCalls();
    if (Renderer* target = Target()) {
        target->BeginFrame(clear);
    }
}

void OnDemandRenderer::EndFrame() {
    if (Renderer* target = Target()) {
        target->EndFrame();
    }
}

void OnDemandRenderer::FillRect(const ScreenRect& rect, Color color) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->FillRect(rect, color);
    }
}

void OnDemandRenderer::FillRoundedRect(const ScreenRect& rect, float radius, Color color) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->FillRoundedRect(rect, radius, color);
    }
}

void OnDemandRenderer::DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->DrawPanelShadow(panel, radius, size, shade);
    }
}

void OnDemandRenderer::FillTriangles(std::span<const ScreenVertex> vertices, Color color) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->FillTriangles(vertices, color);
    }
}

void OnDemandRenderer::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint,
                                  float angleDegrees) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->DrawSprite(sprite, rect, tint, angleDegrees);
    }
}

void OnDemandRenderer::DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                                HorizontalAlignment horizontal, VerticalAlignment vertical) {
    CountDrawCall();
    if (Renderer* target = Target()) {
        target->DrawText(layout, box, scale, color, horizontal, vertical);
    }
}

void OnDemandRenderer::PushClip(const ScreenRect& rect) {
    // Clip changes are not counted as draws, and they reach the surface only during a capture, so
    // drawFrame has to balance its pushes and pops.
    if (Renderer* target = Target()) {
        target->PushClip(rect);
    }
}

void OnDemandRenderer::PopClip() {
    if (Renderer* target = Target()) {
        target->PopClip();
    }
}

Result<void> OnDemandRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!_offscreen) {
        return Failure{"no frame has been captured yet"};
    }
    return _offscreen->SaveScreenshot(file);
}

}  // namespace Engine
