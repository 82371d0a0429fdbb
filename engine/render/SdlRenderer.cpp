#include "engine/render/SdlRenderer.h"

#include "engine/render/ShadowShape.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

// The alpha of one shadow layer that cached shadow pictures are made with.
constexpr float ShadowAlpha = 0.07f;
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
    _corners.clear();
    _shadows.clear();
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
    std::erase_if(_shadows, [this](const auto& item) {
        return _frame - item.second.LastUsedFrame > UnusedFramesBeforeDrop;
    });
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

namespace {

// Coverage (0..1) of a rounded rectangle at a texel, by the distance of the texel's centre to its edge.
float RoundedCoverage(float px, float py, const ScreenRect& rect, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.Width, rect.Height) * 0.5f);
    const float cx = std::clamp(px, rect.X + r, rect.Right() - r);
    const float cy = std::clamp(py, rect.Y + r, rect.Bottom() - r);
    const float dx = px - cx;
    const float dy = py - cy;
    const float outside = std::sqrt(dx * dx + dy * dy) - r;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

SDL_Texture* SdlRenderer::CornerTexture(int radius) {
    radius = std::clamp(radius, 1, 512);
    if (const auto found = _corners.find(radius); found != _corners.end()) {
        return found->second.get();
    }
    // A white disc whose edge alpha is its coverage, sampled 4x4 per texel.
    const int size = radius * 2;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    SDL_LockSurface(surface.get());
    const auto r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - r;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - r;
                    inside += (dx * dx + dy * dy <= r * r) ? 1 : 0;
                }
            }
            const auto alpha = static_cast<std::uint8_t>(inside * 255 / 16);
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
        }
    }
    SDL_UnlockSurface(surface.get());
    TexturePtr texture = MakeTexture(_renderer.get(), surface.get());
    SDL_Texture* result = texture.get();
    _corners.emplace(radius, std::move(texture));
    return result;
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
    SDL_Texture* corner = r >= 1.0f ? CornerTexture(static_cast<int>(r)) : nullptr;
    if (corner == nullptr) {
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
    const int t = static_cast<int>(r);
    const SDL_Rect sources[4] = {{0, 0, t, t}, {t, 0, t, t}, {0, t, t, t}, {t, t, t, t}};
    const SDL_FRect targets[4] = {
        {left, top, r, r}, {right - r, top, r, r}, {left, bottom - r, r, r}, {right - r, bottom - r, r, r}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopyF(_renderer.get(), corner, &sources[i], &targets[i]);
    }
}

const SdlRenderer::ShadowPicture* SdlRenderer::ShadowTexture(int radius, int size) {
    const auto key = std::make_pair(radius, size);
    if (auto found = _shadows.find(key); found != _shadows.end()) {
        found->second.LastUsedFrame = _frame;
        return &found->second;
    }
    // The small panel is just large enough for its corners; the margin holds the whole shadow.
    const int panel = 2 * radius + 2;
    const int margin = static_cast<int>(std::ceil(static_cast<float>(size) * 1.25f)) + 2;
    const int side = panel + 2 * margin;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    const ScreenRect small{static_cast<float>(margin), static_cast<float>(margin), static_cast<float>(panel),
                           static_cast<float>(panel)};
    SDL_LockSurface(surface.get());
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            float clear = 1.0f;  // the share of light the layers let through
            if (!small.Contains(px, py)) {
                for (int i = 1; i <= ShadowShape::Layers; ++i) {
                    const ShadowShape::Layer layer =
                        ShadowShape::LayerOf(small, static_cast<float>(radius), static_cast<float>(size), i);
                    clear *= 1.0f - ShadowAlpha * RoundedCoverage(px, py, layer.Rect, layer.Radius);
                }
            }
            const auto alpha = static_cast<std::uint8_t>(std::lround((1.0f - clear) * 255.0f));
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
        }
    }
    SDL_UnlockSurface(surface.get());
    TexturePtr texture = MakeTexture(_renderer.get(), surface.get());
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);  // only edges stretch: no filtering needed
    auto& stored = _shadows[key];
    stored = ShadowPicture{std::move(texture), margin, panel, _frame};
    return &stored;
}

void SdlRenderer::DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) {
    if (!_renderer || panel.IsEmpty() || shade.A <= 0.0f || size <= 0.0f) {
        return;
    }
    const float left = std::round(panel.X);
    const float top = std::round(panel.Y);
    const float right = std::round(panel.Right());
    const float bottom = std::round(panel.Bottom());
    const int r =
        static_cast<int>(std::round(std::clamp(radius, 0.0f, std::min(right - left, bottom - top) * 0.5f)));
    const int s = static_cast<int>(std::round(size));
    const ShadowPicture* picture = s > 0 && s <= 256 ? ShadowTexture(r, s) : nullptr;
    // A panel smaller than the picture's own, or a shade other than the one it was made for, is drawn
    // in layers.
    if (picture == nullptr || right - left < static_cast<float>(picture->Panel) ||
        bottom - top < static_cast<float>(picture->Panel) || shade.A > ShadowAlpha + 1e-4f) {
        Renderer::DrawPanelShadow(panel, radius, size, shade);
        return;
    }
    CountDrawCall();
    SDL_Texture* texture = picture->Texture.get();
    // The picture was made with the full layer alpha; the shade's own alpha scales it.
    Tint(texture, Color{shade.R, shade.G, shade.B, std::clamp(shade.A / ShadowAlpha, 0.0f, 1.0f)});
    // Nine pieces: corners as they are, edges stretched along the panel, the middle (under the panel)
    // left out.
    const int half = picture->Margin + picture->Panel / 2;
    const int side = picture->Panel + 2 * picture->Margin;
    const auto m = static_cast<float>(picture->Margin);
    const auto h = static_cast<float>(half);
    // Texel column `margin` lands on the panel's left edge, column `margin + panel` on its right edge.
    const auto rest = static_cast<float>(side - (half + 1));
    const float xs[4] = {left - m, left - m + h, right + m - rest, right + m};
    const float ys[4] = {top - m, top - m + h, bottom + m - rest, bottom + m};
    const int us[4] = {0, half, half + 1, side};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;
            }
            const SDL_Rect source{us[column], us[row], us[column + 1] - us[column], us[row + 1] - us[row]};
            const SDL_FRect target{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (target.w > 0.0f && target.h > 0.0f) {
                SDL_RenderCopyF(_renderer.get(), texture, &source, &target);
            }
        }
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
    // A sprite off the screen (or outside the clip) shows nothing; its raster would only take memory.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &outputWidth, &outputHeight);
    const float reach = angleDegrees == 0.0f ? 0.0f : std::hypot(rect.Width, rect.Height) * 0.5f;
    const ScreenRect bounds = angleDegrees == 0.0f
                                  ? rect
                                  : ScreenRect{rect.X + rect.Width * 0.5f - reach,
                                               rect.Y + rect.Height * 0.5f - reach, 2 * reach, 2 * reach};
    const ScreenRect screen{0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    if (bounds.Intersect(_clips.empty() ? screen : screen.Intersect(_clips.back())).IsEmpty()) {
        return;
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
        // A sprite that changed size (a zoom) leaves its other sizes unused; they go now, not after
        // a few seconds, so that a camera flight does not hold a texture per step.
        std::erase_if(_spriteTextures, [&](const auto& item) {
            return std::get<0>(item.first) == sprite.Id() && item.second.LastUsedFrame != _frame;
        });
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
    // The key is built in a string kept for it, so that a text already cached costs no allocation.
    _textKey.clear();
    char prefix[32];
    const int length = std::snprintf(prefix, sizeof(prefix), "%d|%d|", static_cast<int>(style), pixelSize);
    _textKey.append(prefix, static_cast<std::size_t>(std::max(0, length)));
    _textKey.append(text);
    auto found = _textTextures.find(_textKey);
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
            _textTextures.emplace(_textKey, CachedTexture{std::move(texture), surface->w, surface->h, _frame})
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
