#pragma once

#include "engine/base/Result.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/TextLayout.h"

#include <filesystem>
#include <span>
#include <string>

namespace Engine {

class Sprite;

// Which back end a renderer draws with.
enum class RendererKind { Window, Offscreen, Null };

// What the UI, world sprites and the gallery draw through. All coordinates are output pixels with the
// origin at the top-left. Calls between BeginFrame and EndFrame build one frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual RendererKind Kind() const = 0;
    // Size of the drawable area in pixels (larger than the window size on high-DPI screens).
    virtual PixelSize OutputSize() const = 0;
    // Pixels per window coordinate (1 except on high-DPI screens); pointer events are scaled by it.
    virtual float PixelDensity() const { return 1.0f; }

    // Starts a frame cleared to a colour.
    virtual void BeginFrame(Color clear) = 0;
    // Finishes the frame (presents it in a window).
    virtual void EndFrame() = 0;

    virtual void FillRect(const ScreenRect& rect, Color color) = 0;
    // A rectangle with quarter-circle corners of a radius (anti-aliased where the back end can).
    virtual void FillRoundedRect(const ScreenRect& rect, float radius, Color color) = 0;
    // The soft drop shadow around a rounded panel (not under it: the panel covers that), size pixels
    // deep and offset downwards; shade is the colour of one of its four layers. By default drawn as
    // faint, growing panels clipped to the strips around the panel; renderers that pay per blended
    // pixel draw it from a cached picture instead.
    virtual void DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade);
    // Filled triangles, three vertices each, in one colour (world quads, custom shapes).
    virtual void FillTriangles(std::span<const ScreenVertex> vertices, Color color) = 0;
    // A sprite stretched over a rectangle, tinted, turned clockwise about the rectangle's centre.
    virtual void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint,
                            float angleDegrees = 0.0f) = 0;
    // While on, the sizes sprites are drawn at change from frame to frame (a camera zooming): renderers
    // that keep a raster per size may draw stretched from a few coarse sizes instead.
    virtual void SetSizesInFlux(bool inFlux) { (void)inFlux; }
    // Whether the frame just ended drew something from a stand-in for a picture it will make sharp when
    // drawn again (a sprite stretched from another size while its size changed): then one more frame
    // should be drawn even when nothing else changes, so that the sharp one shows.
    virtual bool DrewStandIns() const { return false; }
    // What the output showed may be gone (a window uncovered, shown again, restored or resized): a
    // renderer that shows only what changed shows the whole picture with its next frame.
    virtual void OutputLost() {}
    // Laid-out text placed inside a box with an alignment; the layout's units are multiplied by scale.
    virtual void DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                          HorizontalAlignment horizontal, VerticalAlignment vertical) = 0;

    // Clipping: everything drawn is limited to the intersection of the pushed rectangles.
    virtual void PushClip(const ScreenRect& rect) = 0;
    virtual void PopClip() = 0;

    // Writes the last finished frame as a PNG file; a failure says why when that is impossible.
    virtual Result<void> SaveScreenshot(const std::filesystem::path& file) = 0;

    // Number of draw calls made since the frame began (the benchmark and tests read it).
    int DrawCallCount() const { return _drawCalls; }

protected:
    void CountDrawCall() { ++_drawCalls; }
    void ResetDrawCalls() { _drawCalls = 0; }
    void SetDrawCallCount(int count) { _drawCalls = count; }

private:
    int _drawCalls = 0;
};

}  // namespace Engine
