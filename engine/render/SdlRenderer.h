#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Drawing shared by the window and the offscreen renderers: both draw through an SDL renderer and
// keep the textures of sprites, text lines and the rounded-corner mask in caches that drop entries
// not used for a while.
class SdlRenderer : public Renderer {
public:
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

    // Textures now cached (sprites and text lines); tests watch the caches stay bounded.
    std::size_t CachedTextureCount() const { return _spriteTextures.size() + _textTextures.size(); }

protected:
    SdlRenderer() = default;
    // Takes the renderer to draw with; drops every cached texture of a previous one.
    void Attach(SdlRendererPtr renderer);
    SDL_Renderer* Handle() const { return _renderer.get(); }
    // Reads the current frame's pixels into a new RGBA surface.
    SurfacePtr ReadPixels() const;
    // Called by EndFrame once the frame is complete; the window presents here.
    virtual void FinishFrame() {}

private:
    struct CachedTexture {
        TexturePtr Texture;
        int Width = 0;
        int Height = 0;
        std::uint64_t LastUsedFrame = 0;
    };
    // A disc of a whole-pixel radius, drawn 1:1 (a scaled copy costs far more in software).
    SDL_Texture* CornerTexture(int radius);
    // The shadow of a small panel with these corner and shadow sizes (pixels), cut into nine pieces
    // when drawn; see DrawPanelShadow.
    struct ShadowPicture {
        TexturePtr Texture;
        int Margin = 0;  // texels around the small panel
        int Panel = 0;   // the small panel's side in texels
        std::uint64_t LastUsedFrame = 0;
    };
    const ShadowPicture* ShadowTexture(int radius, int size);
    const CachedTexture* TextTexture(FontStyle style, int pixelSize, const std::string& text);
    void ApplyClip();
    void DropUnused();

    SdlRendererPtr _renderer;
    std::uint64_t _frame = 0;
    std::map<std::tuple<std::uint64_t, int, int>, CachedTexture> _spriteTextures;
    std::unordered_map<std::string, CachedTexture> _textTextures;
    std::map<int, TexturePtr> _corners;
    std::map<std::pair<int, int>, ShadowPicture> _shadows;
    std::string _textKey;  // reused to look text textures up without allocating
    std::vector<ScreenRect> _clips;
    std::vector<SDL_Vertex> _vertexScratch;
};

}  // namespace Engine
