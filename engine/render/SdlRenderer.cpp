#include "engine/render/SdlRenderer.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Radius in texels of the anti-aliased circle the rounded corners are cut from.
constexpr int CornerTextureRadius = 64;
// Frames a cached texture may stay unused before it is dropped.
constexpr std::uint64_t UnusedFramesBeforeDrop = 180;

SDL_Color ToSdl(Color color) {
    return SDL_Color{ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
}

// Opaque colours skip blending: the software renderer fills much faster without it.
void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

void Tint(SDL_Texture* texture, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

void SdlRenderer::Attach(SdlRendererPtr renderer) {
    _spriteTextures.clear();
    _textTextures.clear();
    _corner.reset();
    _renderer = std::move(renderer);
    if (_renderer) {
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::BeginFrame(Color clear) {
    ResetDrawCalls();
    _clips.clear();
    if (!_renderer) {
        return;
    }
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    SetDrawColor(_renderer.get(), clear);
    SDL_RenderClear(_renderer.get());
}

void SdlRenderer::EndFrame() {
    if (!_renderer) {
        return;
    }
    _clips.clear();
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    FinishFrame();
    ++_frame;
    DropUnused();
}

void SdlRenderer::DropUnused() {
    if (_frame % 30 != 0) {
        return;
    }
    const auto stale = [this](const CachedTexture& entry) {
        return _frame - entry.LastUsedFrame > UnusedFramesBeforeDrop;
    };
    std::erase_if(_spriteTextures, [&](const auto& item) { return stale(item.second); });
    std::erase_if(_textTextures, [&](const auto& item) { return stale(item.second); });
}

void SdlRenderer::FillRect(const ScreenRect& rect, Color color) {
    if (!_renderer || rect.IsEmpty() || color.A <= 0.0f) {
        return;
    }
    CountDrawCall();
    SetDrawColor(_renderer.get(), color);
    const SDL_FRect r{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_RenderFillRectF(_renderer.get(), &r);
}

SDL_Texture* SdlRenderer::CornerTexture() {
    if (_corner) {
        return _corner.get();
    }
    // A white disc whose edge alpha is its coverage, sampled 4x4 per texel.
    const int size = CornerTextureRadius * 2;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    SDL_LockSurface(surface.get());
    const float radius = static_cast<float>(CornerTextureRadius);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - radius;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - radius;
                    inside += (dx * dx + dy * dy <= radius * radius) ? 1 : 0;
                }
            }
            const auto alpha = static_cast<std::uint8_t>(inside * 255 / 16);
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
        }
    }
    SDL_UnlockSurface(surface.get());
    _corner = MakeTexture(_renderer.get(), surface.get());
    return _corner.get();
}

void SdlRenderer::FillRoundedRect(const ScreenRect& rect, float radius, Color color) {
    if (!_renderer || rect.IsEmpty() || color.A <= 0.0f) {
        return;
    }
    // Snap the edges to whole pixels so that the pieces meet without overlapping seams.
    const float left = std::round(rect.X);
    const float top = std::round(rect.Y);
    const float right = std::round(rect.Right());
    const float bottom = std::round(rect.Bottom());
    const float width = right - left;
    const float height = bottom - top;
    const float r = std::round(std::clamp(radius, 0.0f, std::min(width, height) * 0.5f));
    SDL_Texture* corner = CornerTexture();
    if (r < 1.0f || corner == nullptr) {
        FillRect(ScreenRect{left, top, width, height}, color);
        return;
    }
    CountDrawCall();
    SetDrawColor(_renderer.get(), color);
    const SDL_FRect middle[3] = {
        {left + r, top, width - 2 * r, height},
        {left, top + r, r, height - 2 * r},
        {right - r, top + r, r, height - 2 * r},
    };
    SDL_RenderFillRectsF(_renderer.get(), middle, 3);
    Tint(corner, color);
    const int t = CornerTextureRadius;
    const SDL_Rect sources[4] = {{0, 0, t, t}, {t, 0, t, t}, {0, t, t, t}, {t, t, t, t}};
    const SDL_FRect targets[4] = {
        {left, top, r, r}, {right - r, top, r, r}, {left, bottom - r, r, r}, {right - r, bottom - r, r, r}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopyF(_renderer.get(), corner, &sources[i], &targets[i]);
    }
}

void SdlRenderer::FillTriangles(std::span<const ScreenVertex> vertices, Color color) {
    if (!_renderer || vertices.size() < 3 || color.A <= 0.0f) {
        return;
    }
    CountDrawCall();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(_renderer.get(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    _vertexScratch.clear();
    for (const ScreenVertex& v : vertices.first(vertices.size() / 3 * 3)) {
        _vertexScratch.push_back(SDL_Vertex{SDL_FPoint{v.X, v.Y}, c, SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(_renderer.get(), nullptr, _vertexScratch.data(),
                       static_cast<int>(_vertexScratch.size()), nullptr, 0);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees) {
    if (!_renderer || rect.IsEmpty() || tint.A <= 0.0f) {
        return;
    }
    if (!std::isfinite(rect.X) || !std::isfinite(rect.Y) || !std::isfinite(rect.Width) ||
        !std::isfinite(rect.Height)) {
        return;  // a sprite at the camera's eye or from a broken layout: nothing sensible to draw
    }
    // Raster sizes stay within what a texture can be; converting a larger float to int is undefined.
    const auto rasterPixels = [](float size) {
        return static_cast<int>(std::clamp(std::ceil(size), 1.0f, 16384.0f));
    };
    const int wantedWidth = rasterPixels(rect.Width);
    const int wantedHeight = rasterPixels(rect.Height);
    const auto [rasterWidth, rasterHeight] = sprite.RasterSize(wantedWidth, wantedHeight);
    const auto key = std::make_tuple(sprite.Id(), rasterWidth, rasterHeight);
    auto found = _spriteTextures.find(key);
    if (found == _spriteTextures.end()) {
        SDL_Surface* surface = sprite.SurfaceFor(wantedWidth, wantedHeight);
        if (surface == nullptr) {
            return;
        }
        TexturePtr texture = MakeTexture(_renderer.get(), surface);
        if (!texture) {
            return;
        }
        found =
            _spriteTextures.emplace(key, CachedTexture{std::move(texture), surface->w, surface->h, _frame})
                .first;
    }
    found->second.LastUsedFrame = _frame;
    CountDrawCall();
    SDL_Texture* texture = found->second.Texture.get();
    Tint(texture, tint);
    const SDL_FRect target{rect.X, rect.Y, rect.Width, rect.Height};
    if (angleDegrees == 0.0f) {
        SDL_RenderCopyF(_renderer.get(), texture, nullptr, &target);
    } else {
        SDL_RenderCopyExF(_renderer.get(), texture, nullptr, &target, angleDegrees, nullptr, SDL_FLIP_NONE);
    }
}

const SdlRenderer::CachedTexture* SdlRenderer::TextTexture(FontStyle style, int pixelSize,
                                                           const std::string& text) {
    std::string key = std::to_string(static_cast<int>(style)) + "|" + std::to_string(pixelSize) + "|" + text;
    auto found = _textTextures.find(key);
    if (found == _textTextures.end()) {
        TTF_Font* font = FontLibrary::Shared().Get(style, pixelSize);
        if (font == nullptr) {
            return nullptr;
        }
        SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!surface) {
            return nullptr;
        }
        TexturePtr texture = MakeTexture(_renderer.get(), surface.get());
        if (!texture) {
            return nullptr;
        }
        found =
            _textTextures
                .emplace(std::move(key), CachedTexture{std::move(texture), surface->w, surface->h, _frame})
                .first;
    }
    found->second.LastUsedFrame = _frame;
    return &found->second;
}

void SdlRenderer::DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                           HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (!_renderer || color.A <= 0.0f || layout.Lines.empty()) {
        return;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.FontSize * scale)));
    const float lineHeight = layout.LineHeight * scale;
    const float totalHeight = lineHeight * static_cast<float>(layout.Lines.size());
    float y = box.Y;
    if (vertical == VerticalAlignment::Middle) {
        y = box.Y + (box.Height - totalHeight) * 0.5f;
    } else if (vertical == VerticalAlignment::Bottom) {
        y = box.Bottom() - totalHeight;
    }
    const auto alignedX = [&](float width) {
        if (horizontal == HorizontalAlignment::Center) {
            return box.X + (box.Width - width) * 0.5f;
        }
        return horizontal == HorizontalAlignment::Right ? box.Right() - width : box.X;
    };
    for (const TextLine& line : layout.Lines) {
        if (!line.Spans.empty()) {
            // Coloured pieces side by side; the line is aligned as a whole.
            float width = 0.0f;
            for (const TextSpan& span : line.Spans) {
                if (const CachedTexture* texture = TextTexture(layout.Style, pixelSize, span.Text)) {
                    width += static_cast<float>(texture->Width);
                }
            }
            float x = std::round(alignedX(width));
            for (const TextSpan& span : line.Spans) {
                const CachedTexture* texture = TextTexture(layout.Style, pixelSize, span.Text);
                if (texture == nullptr) {
                    continue;
                }
                const Color tint =
                    span.Tint ? Color{span.Tint->R, span.Tint->G, span.Tint->B, span.Tint->A * color.A}
                              : color;
                if (tint.A > 0.0f) {
                    CountDrawCall();
                    Tint(texture->Texture.get(), tint);
                    const SDL_FRect target{
                        x, std::round(y + (lineHeight - static_cast<float>(texture->Height)) * 0.5f),
                        static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
                    SDL_RenderCopyF(_renderer.get(), texture->Texture.get(), nullptr, &target);
                }
                x += static_cast<float>(texture->Width);
            }
        } else if (!line.Text.empty()) {
            if (const CachedTexture* texture = TextTexture(layout.Style, pixelSize, line.Text)) {
                const auto width = static_cast<float>(texture->Width);
                float x = box.X;
                if (horizontal == HorizontalAlignment::Center) {
                    x = box.X + (box.Width - width) * 0.5f;
                } else if (horizontal == HorizontalAlignment::Right) {
                    x = box.Right() - width;
                }
                CountDrawCall();
                Tint(texture->Texture.get(), color);
                const SDL_FRect target{
                    std::round(x), std::round(y + (lineHeight - static_cast<float>(texture->Height)) * 0.5f),
                    width, static_cast<float>(texture->Height)};
                SDL_RenderCopyF(_renderer.get(), texture->Texture.get(), nullptr, &target);
            }
        }
        y += lineHeight;
    }
}

void SdlRenderer::PushClip(const ScreenRect& rect) {
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (!_renderer) {
        return;
    }
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    const ScreenRect& clip = _clips.back();
    const int left = static_cast<int>(std::floor(clip.X));
    const int top = static_cast<int>(std::floor(clip.Y));
    // A zero-sized clip rectangle means "no clipping" to SDL, so an empty clip becomes one off-screen pixel.
    SDL_Rect r{left, top, static_cast<int>(std::ceil(clip.Right())) - left,
               static_cast<int>(std::ceil(clip.Bottom())) - top};
    if (clip.IsEmpty() || r.w <= 0 || r.h <= 0) {
        r = SDL_Rect{-10, -10, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer.get(), &r);
}

SurfacePtr SdlRenderer::ReadPixels() const {
    if (!_renderer) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        return nullptr;
    }
    return surface;
}

}  // namespace Engine
