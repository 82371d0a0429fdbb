#include "engine/render/SdlRenderer.h"

#include "engine/render/SpritePart.h"

#include "engine/base/HeapSettings.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/ShadowShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePart.h"
#include "engine/render/SpriteRasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Engine {
namespace {

// The alpha of one shadow layer that cached shadow pictures are made with.
constexpr float ShadowAlpha = 0.07f;
// A sprite drawn larger than this (either side) is stretched from its raster rather than copied at
// the size drawn: such a copy would cost more memory than the stretch costs time.
constexpr int LargestScaledCopy = 2048;
// Larger turned sprites (a sunburst over the screen) are turned by SDL each frame: a cached copy per
// angle step would cost too much memory.
constexpr int LargestRotatedCopy = 512;
// A raster this large (a 256 x 256 one) lets the sprite's other sizes go before it is made (see
// DropOtherSizes); smaller ones come and go with the drawn bound.
constexpr long long DropOtherSizesFromBytes = 256ll << 10;
// Texels of a shadow picture's middle stretch: a panel's edge is drawn as 1:1 copies of it. Where the
// renderer copies its own pixels each copy costs a call, so the stretch is long; a texture's copies
// are quads batched for the GPU, so there it is short (the picture is a quarter of the size or less,
// and copies of one repeated column draw the same pixels at any length).
constexpr int CopiedShadowTile = 256;
constexpr int TexturedShadowTile = 64;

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

// Rows of a part made at a time: its texture is filled a band at a time, so the raster and its texture
// never take memory whole together. (Whole rasters are made in one go: the rasteriser steps a slanted
// edge down from the shape's top, so a band starting mid-shape would place such edges a fraction of a
// pixel differently from the whole raster drawn until now.)
constexpr std::size_t BandBytes = 512u << 10;

// A texture of part of the sprite's raster for a requested size, filled band by band; nullptr when a
// band cannot be rasterised.
TexturePtr MakeTextureInBands(SDL_Renderer* renderer, const Sprite& sprite, int width, int height,
                              const RasterRect& part) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         part.Width, part.Height));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const int rows = std::max(16, static_cast<int>(BandBytes / (static_cast<std::size_t>(part.Width) * 4u)));
    for (int top = 0; top < part.Height; top += rows) {
        const int bandHeight = std::min(rows, part.Height - top);
        const SurfacePtr band =
            sprite.RasterPart(width, height, RasterRect{part.X, part.Y + top, part.Width, bandHeight});
        if (!band || band->format->format != SDL_PIXELFORMAT_RGBA32) {
            return nullptr;
        }
        // The rasteriser may round a band up by a pixel: only the band's own pixels go in.
        const SDL_Rect into{0, top, std::min(part.Width, band->w), std::min(bandHeight, band->h)};
        if (SDL_UpdateTexture(texture.get(), &into, band->pixels, band->pitch) != 0) {
            return nullptr;
        }
    }
    return texture;
}

void Tint(SDL_Texture* texture, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

bool IsFinite(const ScreenRect& rect) {
    return std::isfinite(rect.X) && std::isfinite(rect.Y) && std::isfinite(rect.Width) &&
           std::isfinite(rect.Height);
}

// The texels of a cached shadow picture for a corner radius and shadow size.
struct ShadowLayout {
    int Panel = 0;   // the small panel's side: just large enough for its corners
    int Margin = 0;  // around it, enough for the whole shadow
    int Side() const { return Panel + 2 * Margin; }
};

ShadowLayout ShadowLayoutOf(int radius, int size) {
    return {2 * radius + 2, static_cast<int>(std::ceil(static_cast<float>(size) * 1.25f)) + 2};
}

// Whole pixels reaching at least pad beyond a rectangle (far values clamped, so that the sums stay
// within an int); empty for a rectangle that is not finite.
PixelRect PixelsAround(const ScreenRect& rect, float pad) {
    if (!IsFinite(rect) || rect.IsEmpty())
        return {};
    const auto whole = [](float value) { return static_cast<int>(std::clamp(value, -1e8f, 1e8f)); };
    const int left = whole(std::floor(rect.X - pad));
    const int top = whole(std::floor(rect.Y - pad));
    return PixelRect{left, top, whole(std::ceil(rect.Right() + pad)) - left,
                     whole(std::ceil(rect.Bottom() + pad)) - top};
}

ScreenRect ToScreenRect(const PixelRect& rect) {
    return ScreenRect{static_cast<float>(rect.X), static_cast<float>(rect.Y), static_cast<float>(rect.Width),
                      static_cast<float>(rect.Height)};
}

// A pixel or two around what a call covers: filtered and anti-aliased edges spill a little.
constexpr float BoundsPad = 2.0f;

}  // namespace

SdlRenderer::SdlRenderer() {
    // Each cache holds what the busiest of the last frames drew (see DrawnShare), within its budget.
    // Turned copies are left to their budget: a wag cycles through more angle steps than one frame draws.
    for (auto* cache : {&_spriteTextures, &_scaledSprites}) {
        cache->KeepToDrawn(DrawnShare, MinDrawnSpriteBytes);
    }
    _textTextures.KeepToDrawn(DrawnShare, MinDrawnBytes);
    _corners.KeepToDrawn(DrawnShare, MinDrawnBytes);
    _shadows.KeepToDrawn(DrawnShare, MinDrawnBytes);
}

SdlRenderer::~SdlRenderer() {
    if (_watching)
        SDL_DelEventWatch(&SdlRenderer::WatchRenderEvents, this);
}

int SdlRenderer::WatchRenderEvents(void* renderer, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderer*>(renderer)->_renderTargetsReset = true;
    return 0;
}

void SdlRenderer::SetRetained(bool retained) {
    if (retained == _retained)
        return;
    _retained = retained;
    _keptValid = false;
    _picture.reset();
    _layerTexture.reset();
    _layerSurface.reset();
    _layerValid = false;
    if (retained && !_watching) {
        SDL_AddEventWatch(&SdlRenderer::WatchRenderEvents, this);
        _watching = true;
    }
}

void SdlRenderer::Attach(SdlRendererPtr renderer) {
    _picture.reset();
    _keptValid = false;
    _layerTexture.reset();
    _layerSurface.reset();
    _layerValid = false;
    _spriteTextures.Clear();
    _scaledSprites.Clear();
    _rotatedSprites.Clear();
    _textTextures.Clear();
    _corners.Clear();
    _shadows.Clear();
    _renderer = std::move(renderer);
    _software = false;
    if (_renderer) {
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        _software =
            SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

std::size_t SdlRenderer::CachedTextureBytes() const {
    return _spriteTextures.Bytes() + _scaledSprites.Bytes() + _rotatedSprites.Bytes() +
           _textTextures.Bytes() + _corners.Bytes() + _shadows.Bytes();
}

void SdlRenderer::FitBudgets() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    const std::size_t screenBytes =
        static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4u;
    if (screenBytes == _budgetScreenBytes) {
        return;
    }
    _budgetScreenBytes = screenBytes;
    const auto fit = [screenBytes](double screens, std::size_t least, std::size_t most) {
        return std::clamp(static_cast<std::size_t>(static_cast<double>(screenBytes) * screens), least, most);
    };
    _spriteTextures.SetBudget(fit(4.5, MinSpriteCacheBytes, SpriteCacheBytes));
    _scaledSprites.SetBudget(fit(4.5, MinSpriteCacheBytes, SpriteCacheBytes));
    _textTextures.SetBudget(fit(1.0, MinTextCacheBytes, TextCacheBytes));
    _shadows.SetBudget(fit(1.0, MinShadowCacheBytes, ShadowCacheBytes));
    _corners.SetBudget(fit(0.25, MinCornerCacheBytes, CornerCacheBytes));
    // Drawn frugally, turned copies (cut to what they cover) get three quarters of a screen: a fan's
    // turn in whole steps, a wagging dog's parts. A sunburst's turn never fitted in any of these
    // budgets (it is turned again as it goes round either way).
    _rotatedSprites.SetBudget(_frugalCopies ? fit(0.75, MinFrugalRotatedBytes, RotatedCacheBytes)
                                            : RotatedCacheBytes);
}

void SdlRenderer::BeginFrame(Color clear) {
    ResetDrawCalls();
    _clips.clear();
    _clipped = false;
    if (!_renderer) {
        return;
    }
    FitBudgets();
    if (_retained) {
        _recording = true;
        _record.Clear();
        _frameClear = clear;
        SDL_GetRendererOutputSize(_renderer.get(), &_frameSize.Width, &_frameSize.Height);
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
    _clipped = false;
    if (_recording) {
        ComposeRecordedFrame();
    } else {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        FinishFrame();
    }
    // A frame drawn in part looks up only the pictures of the parts it draws again, while the rest of
    // the screen still shows what the last whole frame drew: the caches count frames from that one, so
    // that an idle room's pictures are not taken for undrawn and made again at the next whole frame.
    // Such a frame still counts towards the bound of what recent frames drew, so that what a closed
    // popup drew goes as soon after it as it would after whole frames (not only at the next whole one).
    if (_partialFrames == 0) {
        _spriteTextures.NextFrame();
        _scaledSprites.NextFrame();
        _rotatedSprites.NextFrame();
        _textTextures.NextFrame();
        _corners.NextFrame();
        _shadows.NextFrame();
    } else {
        _spriteTextures.ShownAgain();
        _scaledSprites.ShownAgain();
        _rotatedSprites.ShownAgain();
        _textTextures.ShownAgain();
        _corners.ShownAgain();
        _shadows.ShownAgain();
    }
    _standInsBefore.swap(_standIns);
    _standIns.clear();
    if (_frugalCopies) {
        ReleaseSettledRasters();
    }
    // Large pictures freed in the middle of the heap stay resident until something reuses their
    // space: after a frame that let a megabyte or more go, the free pages go back to the system.
    // The GPU may free a dropped texture only once the frames drawing it are done, so the pages are
    // handed back again after the next frame.
    const std::size_t released = ReleasedBytes();
    if (released - _releasedAtLastReturn >= ReturnHeapAfterBytes) {
        _releasedAtLastReturn = released;
        _heapReturnsDue = 2;
    }
    if (_heapReturnsDue > 0) {
        --_heapReturnsDue;
        ReturnFreeHeap();
    }
}

std::size_t SdlRenderer::ReleasedBytes() const {
    return _releasedRasterBytes + _spriteTextures.DroppedBytes() + _scaledSprites.DroppedBytes() +
           _rotatedSprites.DroppedBytes() + _textTextures.DroppedBytes() + _corners.DroppedBytes() +
           _shadows.DroppedBytes();
}

void SdlRenderer::FillRect(const ScreenRect& rect, Color color) {
    if (!_renderer || rect.IsEmpty() || color.A <= 0.0f) {
        return;
    }
    if (_recording) {
        DrawCommand command;
        command.What = DrawCommand::Kind::Fill;
        command.Rect = rect;
        command.Tint = color;
        Record(command, PixelsAround(rect, BoundsPad));
        return;
    }
    CountDrawCall();
    const SDL_FRect r{rect.X, rect.Y, rect.Width, rect.Height};
    FillRects({&r, 1}, color);
}

void SdlRenderer::FillRects(std::span<const SDL_FRect> rects, Color color) {
    SDL_Surface* surface = _software ? DirectTarget() : nullptr;
    const SDL_Color c = ToSdl(color);
    if (surface == nullptr) {
        SetDrawColor(_renderer.get(), color);
        SDL_RenderFillRectsF(_renderer.get(), rects.data(), static_cast<int>(rects.size()));
        return;
    }
    // SDL blends a fill one channel of one pixel at a time; this does four pixels at once, with the
    // same arithmetic, on whole pixels as SDL's software renderer takes them.
    SDL_RenderFlush(_renderer.get());
    const SDL_Rect bounds = _clipped ? _clipRect : SDL_Rect{0, 0, surface->w, surface->h};
    for (const SDL_FRect& rect : rects) {
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.w) ||
            !std::isfinite(rect.h)) {
            continue;
        }
        // Far beyond the screen is as good as at its edge (and keeps the sums within an int).
        const auto whole = [](float value) { return static_cast<int>(std::clamp(value, -1e8f, 1e8f)); };
        const SDL_Rect wholeRect{whole(rect.x), whole(rect.y), std::max(whole(rect.w), 1),
                                 std::max(whole(rect.h), 1)};
        SDL_Rect visible{};
        if (SDL_IntersectRect(&wholeRect, &bounds, &visible) == SDL_TRUE &&
            !PixelBlend::FillRect(*surface, visible, c)) {
            SetDrawColor(_renderer.get(), color);
            SDL_RenderFillRectF(_renderer.get(), &rect);
        }
    }
}

CachedTexture SdlRenderer::MakeCached(SDL_Surface& surface) {
    CachedTexture made;
    made.Width = surface.w;
    made.Height = surface.h;
    if (_software && DirectTarget() != nullptr) {
        made.Pixels.reset(PixelBlend::Premultiplied(surface));
        if (made.Pixels) {
            return made;
        }
    }
    made.Texture = MakeTexture(_renderer.get(), &surface);
    return made;
}

void SdlRenderer::CopyCached(const CachedTexture& picture, const SDL_Rect& source, int x, int y,
                             SDL_Color tint) {
    SDL_Surface* target = DirectTarget();
    if (picture.Pixels && target != nullptr) {
        SDL_RenderFlush(_renderer.get());
        const SDL_Rect clip = _clipped ? _clipRect : SDL_Rect{0, 0, target->w, target->h};
        if (PixelBlend::Copy(*target, *picture.Pixels, source, x, y, clip, tint)) {
            return;
        }
    }
    if (picture.Texture) {
        SDL_SetTextureColorMod(picture.Texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(picture.Texture.get(), tint.a);
        const SDL_Rect target{x, y, source.w, source.h};
        SDL_RenderCopy(_renderer.get(), picture.Texture.get(), &source, &target);
    }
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

const CachedTexture* SdlRenderer::CornerTexture(int radius, SDL_Color color) {
    radius = std::clamp(radius, 1, 512);
    // The disc is made in the panel's colour (a tinted copy costs SDL's software renderer three times
    // a plain one); its alpha is applied when copied, so that a fading panel makes no new discs.
    const std::uint64_t key = (static_cast<std::uint64_t>(radius) << 32) |
                              (static_cast<std::uint64_t>(color.r) << 16) |
                              (static_cast<std::uint64_t>(color.g) << 8) | color.b;
    if (const CachedTexture* found = _corners.Find(key)) {
        return found;
    }
    const int size = radius * 2;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    SDL_LockSurface(surface.get());
    const std::uint32_t rgb =
        (static_cast<std::uint32_t>(color.r) << 16) | (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    const auto r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // The disc's edge is its coverage, sampled 4x4 per texel (made straight into the picture: a
            // radius that changes every frame, a pulsing ring's, allocates nothing of its own).
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - r;
                    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - r;
                    inside += (dx * dx + dy * dy <= r * r) ? 1 : 0;
                }
            }
            const auto alpha = static_cast<std::uint32_t>(inside * 255 / 16);
            row[x] = (alpha << 24) | rgb;
        }
    }
    SDL_UnlockSurface(surface.get());
    CachedTexture made = MakeCached(*surface);
    if (!made.Texture && !made.Pixels) {
        return nullptr;
    }
    return _corners.Add(key, std::move(made));
}

void SdlRenderer::FillRoundedRect(const ScreenRect& rect, float radius, Color color) {
    if (!_renderer || rect.IsEmpty() || color.A <= 0.0f) {
        return;
    }
    if (_recording) {
        DrawCommand command;
        command.What = DrawCommand::Kind::RoundedFill;
        command.Rect = rect;
        command.Tint = color;
        command.First = radius;
        Record(command, PixelsAround(rect, BoundsPad));
        return;
    }
    if (!(std::fabs(rect.X) < 1e6f && std::fabs(rect.Y) < 1e6f && rect.Width < 1e6f && rect.Height < 1e6f)) {
        FillRect(rect, color);  // far off or broken: its corners cannot be seen, or placed
        return;
    }
    // Snap the edges to whole pixels so that the pieces meet without overlapping seams.
    const float left = std::round(rect.X);
    const float top = std::round(rect.Y);
    const float right = std::round(rect.Right());
    const float bottom = std::round(rect.Bottom());
    const float width = right - left;
    const float height = bottom - top;
    // At most half the shorter side, rounded down: a radius rounded up past it makes the corners of an
    // odd-sized circle overlap, and a translucent one shows a brighter line through its middle.
    const float half = std::min(width, height) * 0.5f;
    const float r = std::min(std::round(std::clamp(radius, 0.0f, half)), std::floor(half));
    const CachedTexture* corner = r >= 1.0f ? CornerTexture(static_cast<int>(r), ToSdl(color)) : nullptr;
    if (corner == nullptr) {
        FillRect(ScreenRect{left, top, width, height}, color);
        return;
    }
    CountDrawCall();
    // The bands between the corners; none where the corners meet (an even side with half of it for
    // radius): a fill of no width still covers a pixel, which would blend a line through the middle.
    SDL_FRect middle[3];
    std::size_t bands = 0;
    if (width > 2 * r)
        middle[bands++] = {left + r, top, width - 2 * r, height};
    if (height > 2 * r) {
        middle[bands++] = {left, top + r, r, height - 2 * r};
        middle[bands++] = {right - r, top + r, r, height - 2 * r};
    }
    FillRects(std::span<const SDL_FRect>(middle, bands), color);
    const int t = static_cast<int>(r);
    const int l = static_cast<int>(left);
    const int u = static_cast<int>(top);
    const int rr = static_cast<int>(right) - t;
    const int b = static_cast<int>(bottom) - t;
    const SDL_Rect sources[4] = {{0, 0, t, t}, {t, 0, t, t}, {0, t, t, t}, {t, t, t, t}};
    const SDL_Point targets[4] = {{l, u}, {rr, u}, {l, b}, {rr, b}};
    for (int i = 0; i < 4; ++i) {
        CopyCached(*corner, sources[i], targets[i].x, targets[i].y, SDL_Color{255, 255, 255, ToSdl(color).a});
    }
}

const CachedTexture* SdlRenderer::ShadowTexture(int radius, int size, SDL_Color shade) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(radius) << 40) | (static_cast<std::uint64_t>(size) << 24) |
        (static_cast<std::uint64_t>(shade.r) << 16) | (static_cast<std::uint64_t>(shade.g) << 8) | shade.b;
    if (const CachedTexture* found = _shadows.Find(key)) {
        return found;
    }
    // The shadow of the small panel, computed once per texel...
    const ShadowLayout layout = ShadowLayoutOf(radius, size);
    const int side = layout.Side();
    const ScreenRect small{static_cast<float>(layout.Margin), static_cast<float>(layout.Margin),
                           static_cast<float>(layout.Panel), static_cast<float>(layout.Panel)};
    std::vector<std::uint8_t> alphas(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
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
            alphas[static_cast<std::size_t>(y * side + x)] =
                static_cast<std::uint8_t>(std::lround((1.0f - clear) * 255.0f));
        }
    }
    // ...then widened: the middle column and row repeat a tile's length, so that the edges of a long
    // panel are drawn by plain copies of that stretch rather than by stretching one texel.
    const int tile = _software && DirectTarget() != nullptr ? CopiedShadowTile : TexturedShadowTile;
    const int half = layout.Margin + layout.Panel / 2;
    const int expanded = side - 1 + tile;
    const auto original = [&](int at) { return at < half ? at : (at < half + tile ? half : at - tile + 1); };
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, expanded, expanded, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    const std::uint32_t rgb =
        (static_cast<std::uint32_t>(shade.r) << 16) | (static_cast<std::uint32_t>(shade.g) << 8) | shade.b;
    SDL_LockSurface(surface.get());
    for (int y = 0; y < expanded; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        const std::uint8_t* source = &alphas[static_cast<std::size_t>(original(y) * side)];
        for (int x = 0; x < expanded; ++x) {
            row[x] = (static_cast<std::uint32_t>(source[original(x)]) << 24) | rgb;
        }
    }
    SDL_UnlockSurface(surface.get());
    CachedTexture made = MakeCached(*surface);
    if (!made.Texture && !made.Pixels) {
        return nullptr;
    }
    return _shadows.Add(key, std::move(made));
}

void SdlRenderer::DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) {
    if (!_renderer || panel.IsEmpty() || shade.A <= 0.0f || size <= 0.0f) {
        return;
    }
    if (_recording) {
        DrawCommand command;
        command.What = DrawCommand::Kind::PanelShadow;
        command.Rect = panel;
        command.Tint = shade;
        command.First = radius;
        command.Second = size;
        // The layers grow by up to the size and sit up to three quarters of it lower; the cached
        // picture's margin is a quarter more than the size.
        Record(command, PixelsAround(panel, std::ceil(std::min(size, 1e7f) * 1.5f) + BoundsPad + 2.0f));
        return;
    }
    const float left = std::round(panel.X);
    const float top = std::round(panel.Y);
    const float right = std::round(panel.Right());
    const float bottom = std::round(panel.Bottom());
    const int r =
        static_cast<int>(std::round(std::clamp(radius, 0.0f, std::min(right - left, bottom - top) * 0.5f)));
    const int s = static_cast<int>(std::round(size));
    const ShadowLayout layout = ShadowLayoutOf(r, s);
    // A panel smaller than the picture's own, one far off the screen, or a shade other than the one it
    // was made for, is drawn in layers.
    const CachedTexture* picture = nullptr;
    if (s > 0 && s <= 256 && right - left >= static_cast<float>(layout.Panel) &&
        bottom - top >= static_cast<float>(layout.Panel) && shade.A <= ShadowAlpha + 1e-4f &&
        std::fabs(left) < 1e6f && std::fabs(top) < 1e6f && right - left < 1e6f && bottom - top < 1e6f) {
        picture = ShadowTexture(r, s, ToSdl(Color{shade.R, shade.G, shade.B, 1.0f}));
    }
    if (picture == nullptr) {
        Renderer::DrawPanelShadow(panel, radius, size, shade);
        return;
    }
    CountDrawCall();
    // The picture was made with the full layer alpha in the shade's colour; the shade's own alpha
    // scales it (a plain copy when it is the full one).
    const SDL_Color tint = ToSdl(Color{1.0f, 1.0f, 1.0f, std::clamp(shade.A / ShadowAlpha, 0.0f, 1.0f)});
    // Nine pieces: corners as they are, edges as runs of the picture's middle stretch, the middle
    // (under the panel) left out. Texel column `margin` lands on the panel's left edge.
    const int m = layout.Margin;
    const int half = m + layout.Panel / 2;
    const int tile = picture->Width - (layout.Side() - 1);  // the picture's middle stretch
    const int rest = layout.Side() - (half + 1);
    const int x0 = static_cast<int>(left) - m;
    const int y0 = static_cast<int>(top) - m;
    const int xs[4] = {x0, x0 + half, static_cast<int>(right) + m - rest, static_cast<int>(right) + m};
    const int ys[4] = {y0, y0 + half, static_cast<int>(bottom) + m - rest, static_cast<int>(bottom) + m};
    const int us[4] = {0, half, half + tile, picture->Width};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;
            }
            // The corners are one copy each; an edge piece repeats the middle stretch along its length.
            const int rowStep = row == 1 ? tile : ys[row + 1] - ys[row];
            const int columnStep = column == 1 ? tile : xs[column + 1] - xs[column];
            for (int y = ys[row]; y < ys[row + 1]; y += rowStep) {
                const int height = std::min(rowStep, ys[row + 1] - y);
                for (int x = xs[column]; x < xs[column + 1]; x += columnStep) {
                    const int width = std::min(columnStep, xs[column + 1] - x);
                    CopyCached(*picture, SDL_Rect{us[column], us[row], width, height}, x, y, tint);
                }
            }
        }
    }
}

void SdlRenderer::FillTriangles(std::span<const ScreenVertex> vertices, Color color) {
    if (!_renderer || vertices.size() < 3 || color.A <= 0.0f) {
        return;
    }
    if (_recording) {
        vertices = vertices.first(vertices.size() / 3 * 3);
        float left = vertices.front().X;
        float top = vertices.front().Y;
        float right = left;
        float bottom = top;
        for (const ScreenVertex& v : vertices) {
            if (!std::isfinite(v.X) || !std::isfinite(v.Y))
                continue;  // a broken triangle draws nothing
            left = std::isfinite(left) ? std::min(left, v.X) : v.X;
            top = std::isfinite(top) ? std::min(top, v.Y) : v.Y;
            right = std::isfinite(right) ? std::max(right, v.X) : v.X;
            bottom = std::isfinite(bottom) ? std::max(bottom, v.Y) : v.Y;
        }
        DrawCommand command;
        command.What = DrawCommand::Kind::Triangles;
        command.Tint = color;
        command.Count = static_cast<std::uint32_t>(vertices.size());
        const ScreenRect reach{left, top, std::max(right - left, 1.0f), std::max(bottom - top, 1.0f)};
        if (Place(command, PixelsAround(reach, BoundsPad))) {
            command.Index = _record.AddVertices(vertices);
            AddRecorded(command);
        }
        return;
    }
    CountDrawCall();
    const SDL_Color c = ToSdl(color);
    vertices = vertices.first(vertices.size() / 3 * 3);
    if (_software) {
        // SDL's software triangles test every pixel of the bounding box and blend through a scratch
        // surface; rows of filled rectangles cover the same pixels far faster.
        FillTriangleRows(vertices, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer.get(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    _vertexScratch.clear();
    for (const ScreenVertex& v : vertices) {
        _vertexScratch.push_back(SDL_Vertex{SDL_FPoint{v.X, v.Y}, c, SDL_FPoint{0, 0}});
    }
    SDL_RenderGeometry(_renderer.get(), nullptr, _vertexScratch.data(),
                       static_cast<int>(_vertexScratch.size()), nullptr, 0);
}

void SdlRenderer::FillTriangleRows(std::span<const ScreenVertex> vertices, Color color) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &outputWidth, &outputHeight);
    _rowScratch.clear();
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        ScreenVertex p[3] = {vertices[i], vertices[i + 1], vertices[i + 2]};
        if (!std::all_of(std::begin(p), std::end(p),
                         [](const ScreenVertex& v) { return std::isfinite(v.X) && std::isfinite(v.Y); })) {
            continue;
        }
        std::sort(std::begin(p), std::end(p),
                  [](const ScreenVertex& a, const ScreenVertex& b) { return a.Y < b.Y; });
        // A pixel is inside when its centre is: rows whose centre lies in [top, bottom), columns likewise,
        // so triangles that share an edge neither overlap nor leave a gap along it.
        const int firstRow = std::max(0, static_cast<int>(std::ceil(p[0].Y - 0.5f)));
        const int endRow = std::min(outputHeight, static_cast<int>(std::ceil(p[2].Y - 0.5f)));
        const std::size_t triangleStart = _rowScratch.size();
        for (int y = firstRow; y < endRow; ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            const auto along = [centre](const ScreenVertex& a, const ScreenVertex& b) {
                return b.Y == a.Y ? a.X : a.X + (b.X - a.X) * (centre - a.Y) / (b.Y - a.Y);
            };
            const float longEdge = along(p[0], p[2]);
            const float shortEdge = centre < p[1].Y ? along(p[0], p[1]) : along(p[1], p[2]);
            const float from =
                std::clamp(std::min(longEdge, shortEdge), 0.0f, static_cast<float>(outputWidth));
            const float to = std::clamp(std::max(longEdge, shortEdge), 0.0f, static_cast<float>(outputWidth));
            const int left = static_cast<int>(std::ceil(from - 0.5f));
            const int right = static_cast<int>(std::ceil(to - 0.5f));
            if (right <= left) {
                continue;
            }
            // Rows of the same span (a rectangle's sides) merge into one taller rectangle.
            if (_rowScratch.size() > triangleStart) {
                SDL_FRect& last = _rowScratch.back();
                if (last.x == static_cast<float>(left) && last.w == static_cast<float>(right - left) &&
                    last.y + last.h == static_cast<float>(y)) {
                    last.h += 1.0f;
                    continue;
                }
            }
            _rowScratch.push_back(SDL_FRect{static_cast<float>(left), static_cast<float>(y),
                                            static_cast<float>(right - left), 1.0f});
        }
    }
    if (!_rowScratch.empty()) {
        FillRects(_rowScratch, color);
    }
}

const CachedTexture* SdlRenderer::StandIn(const SpriteKey& wanted, const SpriteKey& drawn) {
    // While a sprite's size changes every frame (a camera's flight, a popup growing, a pulsing
    // sunburst) a new raster per frame would be made, uploaded and dropped again: the GPU stretches a
    // texture the sprite has instead. While a camera zooms any texture of the sprite within an octave
    // either way does (everything moves; sharp rasters follow when it stops). Otherwise the texture must
    // be one the sprite was drawn from in the frame before (it is moving) and within an eighth of an
    // octave of the size wanted, so a growing popup makes a raster per eighth of an octave rather than
    // per frame and a breathing halo none, stretched by at most 1/8; a sprite drawn at the same pixel
    // size in two frames running has settled and gets its sharp raster.
    if (!_sizesInFlux && _standInsBefore.contains(drawn)) {
        return nullptr;
    }
    const bool anyAge = _sizesInFlux;
    const double area = static_cast<double>(wanted.Width) * static_cast<double>(wanted.Height);
    const CachedTexture* near = _spriteTextures.FindBest(
        [&wanted, area, anyAge](const SpriteKey& key, const CachedTexture& texture, std::uint64_t age) {
            if (key.Id != wanted.Id || key.PartWidth > 0 || texture.Width <= 0 || texture.Height <= 0 ||
                (!anyAge && age != 1)) {
                return -1.0;
            }
            // Areas: an octave either way is 4x, an eighth of one 1.125^2.
            const double reach = anyAge ? 4.0 : 1.125 * 1.125;
            const double ratio = static_cast<double>(texture.Width) * texture.Height / area;
            return ratio >= 1.0 / reach && ratio <= reach ? std::fabs(std::log(ratio)) : -1.0;
        });
    if (near != nullptr) {
        _standIns.insert(drawn);
    }
    return near;
}

const CachedTexture* SdlRenderer::SpriteTexture(const Sprite& sprite, int wantedWidth, int wantedHeight) {
    // Vectors on the GPU, or drawn frugally in memory while sizes are in flux (see DrawSprite), stand in
    // with a texture at a size near and make coarse sizes while a camera zooms.
    const bool vectorOnGpu = sprite.IsVector() && (!_software || _frugalCopies);
    if (vectorOnGpu) {
        const auto [rasterWidth, rasterHeight] = sprite.RasterSize(wantedWidth, wantedHeight);
        const SpriteKey wanted{sprite.Id(), rasterWidth, rasterHeight};
        if (const CachedTexture* found = _spriteTextures.Find(wanted)) {
            return found;
        }
        if (const CachedTexture* standIn =
                StandIn(wanted, SpriteKey{sprite.Id(), wantedWidth, wantedHeight})) {
            return standIn;
        }
    }
    if (_sizesInFlux && vectorOnGpu) {
        // A sprite with no raster near the size wanted while a camera zooms gets one of a half-octave
        // size at or below it, which the zoom then stretches.
        const auto coarse = [](int value) {
            // 8, 12, 16, 24, 32, 48, ...: powers of two and one and a half times them.
            int size = 8;
            for (int power = 8; power <= 4096; power *= 2) {
                if (power <= value)
                    size = power;
                if (power + power / 2 <= value && power < 4096)
                    size = power + power / 2;
            }
            return size;
        };
        wantedWidth = coarse(wantedWidth);
        wantedHeight = coarse(wantedHeight);
    }
    const auto [rasterWidth, rasterHeight] = sprite.RasterSize(wantedWidth, wantedHeight);
    const SpriteKey key{sprite.Id(), rasterWidth, rasterHeight};
    if (const CachedTexture* found = _spriteTextures.Find(key)) {
        return found;
    }
    if (vectorOnGpu) {
        DropOtherSizes(sprite.Id(), static_cast<long long>(rasterWidth) * rasterHeight * 4);
    }
    SDL_Surface* surface = sprite.SurfaceFor(wantedWidth, wantedHeight);
    if (surface == nullptr) {
        return nullptr;
    }
    TexturePtr texture = MakeTexture(_renderer.get(), surface);
    if (!texture) {
        return nullptr;
    }
    const int width = surface->w;
    const int height = surface->h;
    if (!_software || _frugalCopies) {
        // The texture holds the picture now; the software path keeps the raster to copy from at the
        // nearby sizes it draws.
        sprite.ReleaseSurface(wantedWidth, wantedHeight);
        if (sprite.IsVector())
            _releasedRasterBytes += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    }
    return _spriteTextures.Add(key, CachedTexture{std::move(texture), nullptr, width, height});
}

void SdlRenderer::DropOtherSizes(std::uint64_t id, long long bytes, const SpriteKey* near) {
    if (bytes < DropOtherSizesFromBytes) {
        return;
    }
    if (_frugalCopies) {
        // Drawn frugally, the sprite's copies go too: a texture is made only while a zoom stretches it
        // (see DrawSprite), and the copies at the sizes before it are not drawn until it ends. A copy a
        // pixel or two off the one being made is the rounding of a place that moves (a pan) and comes
        // back: it stays.
        _scaledSprites.DropUnused([id, near](const SpriteKey& key) {
            return key.Id == id && (near == nullptr || std::abs(key.Width - near->Width) > 2 ||
                                    std::abs(key.Height - near->Height) > 2);
        });
    }
    if (_spriteTextures.DropUnused([id](const SpriteKey& key) { return key.Id == id; }) == 0) {
        return;
    }
    // The driver frees a deleted texture only when it next runs drawing commands, and SDL holds them
    // until the frame is presented: run them now, so that the old sizes are gone before the new one
    // is made.
    SDL_RenderFlush(_renderer.get());
}

bool SdlRenderer::DrawSpritePart(const Sprite& sprite, const ScreenRect& rect, const ScreenRect& visible,
                                 int wantedWidth, int wantedHeight, Color tint) {
    const auto [rasterWidth, rasterHeight] = sprite.RasterSize(wantedWidth, wantedHeight);
    const auto [width, height] = sprite.RasterPixels(wantedWidth, wantedHeight);
    if (static_cast<long long>(width) * height * 4 < SpritePart::FromBytes ||
        _spriteTextures.Find(SpriteKey{sprite.Id(), rasterWidth, rasterHeight}) != nullptr) {
        return false;  // small, or its whole raster is at hand
    }
    const RasterRect shown = SpritePart::Shown(width, height, rect, visible);
    const std::uint64_t id = sprite.Id();
    const int wholeWidth = rasterWidth;
    const int wholeHeight = rasterHeight;
    RasterRect at{};  // the part drawn from; FindBest keeps the entry with the lowest score, as this does
    double smallest = -1.0;
    const CachedTexture* part =
        _spriteTextures.FindBest([id, wholeWidth, wholeHeight, &shown, &at, &smallest](
                                     const SpriteKey& key, const CachedTexture&, std::uint64_t) {
            const RasterRect made{key.PartX, key.PartY, key.PartWidth, key.PartHeight};
            if (key.Id != id || key.Width != wholeWidth || key.Height != wholeHeight || made.Width <= 0 ||
                !made.Contains(shown)) {
                return -1.0;
            }
            const double area = static_cast<double>(made.Area());
            if (smallest < 0.0 || area < smallest) {
                smallest = area;
                at = made;
            }
            return area;
        });
    if (part == nullptr) {
        if (_sizesInFlux) {
            return false;  // a zoom stretches whole textures it has (see SpriteTexture)
        }
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(_renderer.get(), &outputWidth, &outputHeight);
        // The margin: a sixteenth of the screen's longer side, in raster pixels.
        const double perPixel =
            std::max(width / static_cast<double>(rect.Width), height / static_cast<double>(rect.Height));
        const int margin = static_cast<int>(std::ceil(std::max(outputWidth, outputHeight) / 16.0 * perPixel));
        const std::optional<RasterRect> toMake = SpritePart::ToMake(width, height, shown, margin);
        if (!toMake) {
            return false;
        }
        DropOtherSizes(id, static_cast<long long>(toMake->Area()) * 4);
        TexturePtr texture = MakeTextureInBands(_renderer.get(), sprite, wantedWidth, wantedHeight, *toMake);
        if (!texture) {
            return false;
        }
        _releasedRasterBytes += static_cast<std::size_t>(toMake->Area()) * 4u;
        part = _spriteTextures.Add(
            SpriteKey{id, rasterWidth, rasterHeight, toMake->X, toMake->Y, toMake->Width, toMake->Height},
            CachedTexture{std::move(texture), nullptr, toMake->Width, toMake->Height});
        at = *toMake;
    }
    CountDrawCall();
    SDL_Texture* texture = part->Texture.get();
    Tint(texture, tint);
    const float perX = rect.Width / static_cast<float>(width);
    const float perY = rect.Height / static_cast<float>(height);
    const SDL_FRect target{rect.X + static_cast<float>(at.X) * perX, rect.Y + static_cast<float>(at.Y) * perY,
                           static_cast<float>(at.Width) * perX, static_cast<float>(at.Height) * perY};
    SDL_RenderCopyF(_renderer.get(), texture, nullptr, &target);
    return true;
}

const CachedTexture* SdlRenderer::ScaledSpriteTexture(const Sprite& sprite, int width, int height) {
    const SpriteKey key{sprite.Id(), width, height};
    if (const CachedTexture* found = _scaledSprites.Find(key)) {
        return found;
    }
    SDL_Surface* source = sprite.SurfaceFor(width, height);
    if (source == nullptr || source->w <= 0 || source->h <= 0) {
        return nullptr;
    }
    const bool direct = DirectTarget() != nullptr;
    if (_frugalCopies && direct) {
        // The sprite's copies at sizes this frame has not drawn are likely left from its last size
        // (a popup growing, a camera's flight, the textures it stood in with): they go before the new
        // one is made, not after.
        DropOtherSizes(sprite.Id(), static_cast<long long>(width) * height * 4, &key);
        if (SurfacePtr copy = FrugalCopy(sprite, width, height)) {
            return _scaledSprites.Add(key, CachedTexture{nullptr, std::move(copy), width, height});
        }
        source = sprite.SurfaceFor(width, height);  // FrugalCopy may have let it go
        if (source == nullptr || source->w <= 0 || source->h <= 0) {
            return nullptr;
        }
    }
    if (source->w == width && source->h == height && !direct) {
        const CachedTexture* raster = SpriteTexture(sprite, width, height);  // already the size drawn
        return raster != nullptr && raster->Width == width && raster->Height == height ? raster : nullptr;
    }
    SurfacePtr converted;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return nullptr;
        }
        source = converted.get();
    }
    SurfacePtr scaled;
    if (source->w != width || source->h != height) {
        scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!scaled || SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) {
            return nullptr;
        }
        source = scaled.get();
    }
    CachedTexture made = MakeCached(*source);
    if (!made.Texture && !made.Pixels) {
        return nullptr;
    }
    return _scaledSprites.Add(key, std::move(made));
}

SurfacePtr SdlRenderer::FrugalCopy(const Sprite& sprite, int width, int height) {
    if (sprite.IsVector()) {
        const auto [rasterWidth, rasterHeight] = sprite.RasterSize(width, height);
        if (SpriteRasterCache::Shared().Find(sprite.Id(), rasterWidth, rasterHeight) == nullptr) {
            // A raster is to be made: the shared cache lets the large ones go once it is made, so the
            // ones copies were made from go before it, not held beside it.
            for (auto* held : {&_largeRastersBefore, &_largeRasters}) {
                for (const SpriteKey& key : *held) {
                    ForgetLargeRaster(key);
                }
                held->clear();
            }
        }
    }
    SDL_Surface* raster = sprite.SurfaceFor(width, height);
    if (raster == nullptr || raster->w <= 0 || raster->h <= 0 || SDL_MUSTLOCK(raster)) {
        return nullptr;
    }
    const Uint32 format = raster->format->format;
    const bool swapped = format == SDL_PIXELFORMAT_ABGR8888;  // RGBA32 in memory on this byte order
    if (format != SDL_PIXELFORMAT_ARGB8888 && !swapped) {
        return nullptr;
    }
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!copy) {
        return nullptr;
    }
    if (raster->w == width && raster->h == height) {
        if (SDL_ConvertPixels(width, height, format, raster->pixels, raster->pitch, SDL_PIXELFORMAT_ARGB8888,
                              copy->pixels, copy->pitch) != 0) {
            return nullptr;
        }
    } else {
        // Scaled straight from the raster's pixels read in the copy's channel order: the filter weighs
        // each channel alike, so putting red and blue in place afterwards gives the same pixels as
        // converting first, without a converted raster beside the copy.
        SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels, raster->w, raster->h, 32,
                                                           raster->pitch, SDL_PIXELFORMAT_ARGB8888));
        if (!view || SDL_SoftStretchLinear(view.get(), nullptr, copy.get(), nullptr) != 0) {
            return nullptr;
        }
        if (swapped) {
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) +
                                                             y * copy->pitch);
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t pixel = row[x];
                    row[x] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
                }
            }
        }
    }
    // In place: each pixel is read before it is written.
    if (SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch,
                             SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
        return nullptr;
    }
    if (sprite.IsVector()) {
        const auto [rasterWidth, rasterHeight] = sprite.RasterSize(width, height);
        const std::size_t bytes =
            static_cast<std::size_t>(rasterWidth) * static_cast<std::size_t>(rasterHeight) * 4u;
        if (bytes >= SpriteRasterCache::LargeRasterBytes) {
            _largeRasters.insert(SpriteKey{sprite.Id(), rasterWidth, rasterHeight});
        }
    }
    return copy;
}

void SdlRenderer::ReleaseSettledRasters() {
    // A large raster is kept while its sprite's size keeps changing (each frame makes a copy from it),
    // and goes at the end of the first frame that made none: its copy holds the picture.
    for (auto found = _largeRastersBefore.begin(); found != _largeRastersBefore.end(); ++found) {
        if (!_largeRasters.contains(*found)) {
            ForgetLargeRaster(*found);
        }
    }
    _largeRastersBefore.swap(_largeRasters);
    _largeRasters.clear();
}

void SdlRenderer::ForgetLargeRaster(const SpriteKey& raster) {
    SpriteRasterCache::Shared().Forget(raster.Id, raster.Width, raster.Height);
    _releasedRasterBytes +=
        static_cast<std::size_t>(raster.Width) * static_cast<std::size_t>(raster.Height) * 4u;
}

namespace {

// The sprite's pixels at exactly width x height in ARGB8888 (the raster when it already has that size).
SurfacePtr ArgbCopyAt(const Sprite& sprite, int width, int height) {
    SDL_Surface* source = sprite.SurfaceFor(width, height);
    if (source == nullptr || source->w <= 0 || source->h <= 0)
        return nullptr;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted || (converted->w == width && converted->h == height))
        return converted;
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled || SDL_SoftStretchLinear(converted.get(), nullptr, scaled.get(), nullptr) != 0)
        return nullptr;
    return scaled;
}

// The picture turned clockwise (screen y down, as SDL_RenderCopyEx turns) about its centre into the
// smallest surface that holds it, sampled bilinearly with premultiplied weights so that edges blend into
// transparency without dark fringes.
SurfacePtr Rotated(SDL_Surface& picture, float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float w = static_cast<float>(picture.w);
    const float h = static_cast<float>(picture.h);
    const int outWidth = static_cast<int>(std::ceil(std::fabs(w * cosine) + std::fabs(h * sine)));
    const int outHeight = static_cast<int>(std::ceil(std::fabs(w * sine) + std::fabs(h * cosine)));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out || SDL_LockSurface(&picture) != 0)
        return nullptr;
    const auto* source = static_cast<const std::uint32_t*>(picture.pixels);
    const int sourcePitch = picture.pitch / 4;
    auto* target = static_cast<std::uint32_t*>(out->pixels);
    const int targetPitch = out->pitch / 4;
    const float centreX = w * 0.5f;
    const float centreY = h * 0.5f;
    const float outCentreX = static_cast<float>(outWidth) * 0.5f;
    const float outCentreY = static_cast<float>(outHeight) * 0.5f;
    const auto texel = [&](int x, int y) -> std::uint32_t {
        return x < 0 || y < 0 || x >= picture.w || y >= picture.h ? 0u : source[y * sourcePitch + x];
    };
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            // The pixel's centre taken back into the picture (the inverse turn).
            const float dx = static_cast<float>(x) + 0.5f - outCentreX;
            const float dy = static_cast<float>(y) + 0.5f - outCentreY;
            const float sx = dx * cosine + dy * sine + centreX - 0.5f;
            const float sy = -dx * sine + dy * cosine + centreY - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0);
            const float fy = sy - static_cast<float>(y0);
            const std::uint32_t samples[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                              texel(x0 + 1, y0 + 1)};
            const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            float alpha = 0.0f;
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(samples[i] >> 24) * weights[i];
                alpha += a;
                red += a * static_cast<float>((samples[i] >> 16) & 0xff);
                green += a * static_cast<float>((samples[i] >> 8) & 0xff);
                blue += a * static_cast<float>(samples[i] & 0xff);
            }
            std::uint32_t pixel = 0;
            if (alpha > 0.0f) {
                const auto channel = [alpha](float value) {
                    return static_cast<std::uint32_t>(std::clamp(value / alpha + 0.5f, 0.0f, 255.0f));
                };
                pixel = static_cast<std::uint32_t>(std::clamp(alpha + 0.5f, 0.0f, 255.0f)) << 24 |
                        channel(red) << 16 | channel(green) << 8 | channel(blue);
            }
            target[y * targetPitch + x] = pixel;
        }
    }
    SDL_UnlockSurface(&picture);
    return out;
}

// The smallest rectangle holding every texel of an ARGB8888 picture with some alpha; empty when none.
SDL_Rect OpaqueBounds(const SDL_Surface& picture) {
    int left = picture.w;
    int right = -1;
    int top = picture.h;
    int bottom = -1;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture.pixels) + y * picture.pitch);
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.w; ++x) {
            if ((row[x] >> 24) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0) {
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

const CachedTexture* SdlRenderer::RotatedSpriteTexture(const Sprite& sprite, int width, int height,
                                                       int step) {
    const RotatedKey key{sprite.Id(), width, height, step};
    if (const CachedTexture* found = _rotatedSprites.Find(key))
        return found;
    SurfacePtr picture = ArgbCopyAt(sprite, width, height);
    if (!picture)
        return nullptr;
    SurfacePtr turned = Rotated(*picture, static_cast<float>(step) * RotationStepDegrees);
    if (!turned)
        return nullptr;
    const int wholeWidth = turned->w;
    const int wholeHeight = turned->h;
    SDL_Rect cut{0, 0, wholeWidth, wholeHeight};
    if (_frugalCopies) {
        // A turned square's corners are empty (and a round picture's, like a fan, most of its edge):
        // only the texels with some cover are kept. Copying a clear texel changes nothing.
        cut = OpaqueBounds(*turned);
        if (cut.w <= 0 || cut.h <= 0) {
            cut = SDL_Rect{0, 0, 1, 1};
        }
        if (cut.w < wholeWidth || cut.h < wholeHeight) {
            SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!kept)
                return nullptr;
            for (int y = 0; y < cut.h; ++y) {
                std::memcpy(static_cast<std::uint8_t*>(kept->pixels) + y * kept->pitch,
                            static_cast<const std::uint8_t*>(turned->pixels) + (cut.y + y) * turned->pitch +
                                cut.x * 4,
                            static_cast<std::size_t>(cut.w) * 4u);
            }
            turned = std::move(kept);
        }
    }
    CachedTexture made = MakeCached(*turned);
    if (!made.Texture && !made.Pixels)
        return nullptr;
    made.CutX = cut.x;
    made.CutY = cut.y;
    made.WholeWidth = wholeWidth;
    made.WholeHeight = wholeHeight;
    return _rotatedSprites.Add(key, std::move(made));
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees) {
    if (!_renderer || rect.IsEmpty() || tint.A <= 0.0f) {
        return;
    }
    if (!IsFinite(rect)) {
        return;  // a sprite at the camera's eye or from a broken layout: nothing sensible to draw
    }
    if (_recording) {
        DrawCommand command;
        command.What = DrawCommand::Kind::Sprite;
        command.Rect = rect;
        command.Tint = tint;
        command.First = angleDegrees;
        command.Image = &sprite;
        command.SizesInFlux = _sizesInFlux;
        // A turned sprite reaches as far as its turned rectangle, and a little more where it is drawn
        // from a copy turned by the nearest whole step.
        const float radians = angleDegrees * 3.14159265358979f / 180.0f;
        const float cosine = std::fabs(std::cos(radians));
        const float sine = std::fabs(std::sin(radians));
        const float halfWidth = (rect.Width * cosine + rect.Height * sine) * 0.5f;
        const float halfHeight = (rect.Width * sine + rect.Height * cosine) * 0.5f;
        const float stepSlack =
            _software
                ? (rect.Width + rect.Height) * 0.5f * RotationStepDegrees * 3.14159265358979f / 180.0f + 1.0f
                : 0.0f;
        const ScreenRect reach = angleDegrees == 0.0f ? rect
                                                      : ScreenRect{rect.X + rect.Width * 0.5f - halfWidth,
                                                                   rect.Y + rect.Height * 0.5f - halfHeight,
                                                                   2 * halfWidth, 2 * halfHeight};
        Record(command, PixelsAround(reach, BoundsPad + stepSlack));
        return;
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
    const ScreenRect visible = bounds.Intersect(_clips.empty() ? screen : screen.Intersect(_clips.back()));
    if (visible.IsEmpty()) {
        return;
    }
    // Raster sizes stay within what a texture can be; converting a larger float to int is undefined.
    const auto rasterPixels = [](float size) {
        return static_cast<int>(std::clamp(std::ceil(size), 1.0f, 16384.0f));
    };
    const int wantedWidth = rasterPixels(rect.Width);
    const int wantedHeight = rasterPixels(rect.Height);
    // While a camera zooms every frame would make a new copy of each vector sprite at its new size (a
    // zoomed bay: megabytes a frame, beside the last frame's); drawn frugally, a texture near the size
    // is stretched instead, as on the GPU, and the copies follow when the sizes settle.
    const bool stretchInFlux = _frugalCopies && _sizesInFlux && sprite.IsVector();
    if (_software && angleDegrees == 0.0f && !stretchInFlux && std::fabs(rect.X) < 1e6f &&
        std::fabs(rect.Y) < 1e6f) {
        // Whole pixels, and a copy of the sprite at exactly that size: a 1:1 copy is the cheapest
        // thing the software renderer draws, a filtered stretch one of the dearest.
        const float left = std::round(rect.X);
        const float top = std::round(rect.Y);
        const int width = static_cast<int>(std::round(rect.Right()) - left);
        const int height = static_cast<int>(std::round(rect.Bottom()) - top);
        if (width <= 0 || height <= 0) {
            return;
        }
        const CachedTexture* copy = width <= LargestScaledCopy && height <= LargestScaledCopy
                                        ? ScaledSpriteTexture(sprite, width, height)
                                        : nullptr;
        if (copy != nullptr) {
            CountDrawCall();
            CopyCached(*copy, SDL_Rect{0, 0, width, height}, static_cast<int>(left), static_cast<int>(top),
                       ToSdl(tint));
            return;
        }
    }
    if (_software && angleDegrees != 0.0f && std::fabs(rect.X) < 1e6f && std::fabs(rect.Y) < 1e6f &&
        wantedWidth <= LargestRotatedCopy && wantedHeight <= LargestRotatedCopy) {
        // A turned sprite (a dog's wagging tail) from a cached copy at whole angle steps, copied 1:1 with
        // its centre where the sprite's centre is.
        const float turns = angleDegrees / 360.0f;
        const float wrapped = (turns - std::floor(turns)) * 360.0f;
        const int steps = static_cast<int>(std::lround(wrapped / RotationStepDegrees)) %
                          static_cast<int>(std::lround(360.0f / RotationStepDegrees));
        const int width = static_cast<int>(std::lround(rect.Width));
        const int height = static_cast<int>(std::lround(rect.Height));
        if (width > 0 && height > 0) {
            const CachedTexture* turned = RotatedSpriteTexture(sprite, width, height, steps);
            if (turned != nullptr) {
                CountDrawCall();
                const float centreX = rect.X + rect.Width * 0.5f;
                const float centreY = rect.Y + rect.Height * 0.5f;
                CopyCached(
                    *turned, SDL_Rect{0, 0, turned->Width, turned->Height},
                    static_cast<int>(std::lround(centreX - static_cast<float>(turned->WholeWidth) * 0.5f)) +
                        turned->CutX,
                    static_cast<int>(std::lround(centreY - static_cast<float>(turned->WholeHeight) * 0.5f)) +
                        turned->CutY,
                    ToSdl(tint));
                return;
            }
        }
    }
    if (!_software && angleDegrees == 0.0f && sprite.HasRasterParts() &&
        DrawSpritePart(sprite, rect, visible, wantedWidth, wantedHeight, tint)) {
        return;
    }
    const CachedTexture* cached = SpriteTexture(sprite, wantedWidth, wantedHeight);
    if (cached == nullptr) {
        return;
    }
    CountDrawCall();
    SDL_Texture* texture = cached->Texture.get();
    Tint(texture, tint);
    const SDL_FRect target{rect.X, rect.Y, rect.Width, rect.Height};
    if (stretchInFlux && angleDegrees == 0.0f && cached->Width > 0 && cached->Height > 0) {
        // SDL's software renderer stretches into a surface the size of the whole target before
        // blending it: only the texels of what shows go (a zoomed bay is mostly off the screen).
        const float perX = rect.Width / static_cast<float>(cached->Width);
        const float perY = rect.Height / static_cast<float>(cached->Height);
        const int left =
            std::clamp(static_cast<int>(std::floor((visible.X - rect.X) / perX)), 0, cached->Width);
        const int top =
            std::clamp(static_cast<int>(std::floor((visible.Y - rect.Y) / perY)), 0, cached->Height);
        const int right =
            std::clamp(static_cast<int>(std::ceil((visible.Right() - rect.X) / perX)), left, cached->Width);
        const int bottom =
            std::clamp(static_cast<int>(std::ceil((visible.Bottom() - rect.Y) / perY)), top, cached->Height);
        const SDL_Rect shown{left, top, right - left, bottom - top};
        const SDL_FRect into{rect.X + static_cast<float>(left) * perX,
                             rect.Y + static_cast<float>(top) * perY, static_cast<float>(shown.w) * perX,
                             static_cast<float>(shown.h) * perY};
        if (shown.w > 0 && shown.h > 0)
            SDL_RenderCopyF(_renderer.get(), texture, &shown, &into);
    } else if (angleDegrees == 0.0f) {
        SDL_RenderCopyF(_renderer.get(), texture, nullptr, &target);
    } else {
        SDL_RenderCopyExF(_renderer.get(), texture, nullptr, &target, angleDegrees, nullptr, SDL_FLIP_NONE);
    }
}

const CachedTexture* SdlRenderer::TextTexture(FontStyle style, int pixelSize, const std::string& text,
                                              SDL_Color color) {
    // Text is rendered in its colour (a tinted copy costs the software renderer three times a plain
    // one). The key is built in a string kept for it, so that a text already cached costs no allocation.
    _textKey.clear();
    char prefix[48];
    const int length = std::snprintf(prefix, sizeof(prefix), "%d|%d|%02x%02x%02x|", static_cast<int>(style),
                                     pixelSize, color.r, color.g, color.b);
    _textKey.append(prefix,
                    static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof(prefix)) - 1)));
    _textKey.append(text);
    if (const CachedTexture* found = _textTextures.Find(_textKey)) {
        return found;
    }
    TTF_Font* font = FontLibrary::Shared().Get(style, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
    if (!surface) {
        return nullptr;
    }
    CachedTexture made = MakeCached(*surface);
    if (!made.Texture && !made.Pixels) {
        return nullptr;
    }
    return _textTextures.Add(_textKey, std::move(made));
}

template <typename Piece>
void SdlRenderer::ForEachTextPiece(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                                   HorizontalAlignment horizontal, VerticalAlignment vertical,
                                   Piece&& piece) {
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
    // Text is copied at whole pixels and its own size: crisp, and a plain copy in software.
    const auto place = [&piece](const CachedTexture& texture, float x, float top, Color tint) {
        if (!(std::fabs(x) < 1e6f && std::fabs(top) < 1e6f)) {
            return;  // a broken layout: nowhere sensible to put it
        }
        piece(texture, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), tint);
    };
    for (const TextLine& line : layout.Lines) {
        if (!line.Spans.empty()) {
            // Coloured pieces side by side; the line is aligned as a whole.
            const auto tintOf = [&color](const TextSpan& span) {
                return span.Tint ? Color{span.Tint->R, span.Tint->G, span.Tint->B, span.Tint->A * color.A}
                                 : color;
            };
            float width = 0.0f;
            for (const TextSpan& span : line.Spans) {
                if (const CachedTexture* texture =
                        TextTexture(layout.Style, pixelSize, span.Text, ToSdl(tintOf(span)))) {
                    width += static_cast<float>(texture->Width);
                }
            }
            float x = std::round(alignedX(width));
            for (const TextSpan& span : line.Spans) {
                const Color tint = tintOf(span);
                const CachedTexture* texture = TextTexture(layout.Style, pixelSize, span.Text, ToSdl(tint));
                if (texture == nullptr) {
                    continue;
                }
                if (tint.A > 0.0f) {
                    place(*texture, x, y + (lineHeight - static_cast<float>(texture->Height)) * 0.5f, tint);
                }
                x += static_cast<float>(texture->Width);
            }
        } else if (!line.Text.empty()) {
            if (const CachedTexture* texture =
                    TextTexture(layout.Style, pixelSize, line.Text, ToSdl(color))) {
                place(*texture, alignedX(static_cast<float>(texture->Width)),
                      y + (lineHeight - static_cast<float>(texture->Height)) * 0.5f, color);
            }
        }
        y += lineHeight;
    }
}

void SdlRenderer::DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                           HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (!_renderer || color.A <= 0.0f || layout.Lines.empty()) {
        return;
    }
    if (_recording) {
        DrawCommand command;
        command.What = DrawCommand::Kind::Text;
        command.Rect = box;
        command.Tint = color;
        command.First = scale;
        command.Horizontal = horizontal;
        command.Vertical = vertical;
        if (Place(command, TextBounds(layout, box, scale, color, horizontal, vertical))) {
            command.Index = _record.AddText(layout);
            AddRecorded(command);
        }
        return;
    }
    ForEachTextPiece(layout, box, scale, color, horizontal, vertical,
                     [this](const CachedTexture& texture, int x, int top, Color tint) {
                         CountDrawCall();
                         CopyCached(texture, SDL_Rect{0, 0, texture.Width, texture.Height}, x, top,
                                    SDL_Color{255, 255, 255, ToByte(tint.A)});
                     });
}

PixelRect SdlRenderer::TextBounds(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                                  HorizontalAlignment horizontal, VerticalAlignment vertical) {
    PixelRect bounds;
    ForEachTextPiece(layout, box, scale, color, horizontal, vertical,
                     [&bounds](const CachedTexture& texture, int x, int top, Color) {
                         const int pad = static_cast<int>(BoundsPad);
                         bounds = bounds.Union(PixelRect{x - pad, top - pad, texture.Width + 2 * pad,
                                                         texture.Height + 2 * pad});
                     });
    return bounds;
}

void SdlRenderer::PushClip(const ScreenRect& rect) {
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
    if (!_recording)
        ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    if (!_recording)
        ApplyClip();
}

PixelRect SdlRenderer::ClipPixels(const ScreenRect& clip) {
    if (clip.IsEmpty() || !IsFinite(clip))
        return {};
    const auto whole = [](float value) { return static_cast<int>(std::clamp(value, -1e8f, 1e8f)); };
    const int left = whole(std::floor(clip.X));
    const int top = whole(std::floor(clip.Y));
    return PixelRect{left, top, whole(std::ceil(clip.Right())) - left, whole(std::ceil(clip.Bottom())) - top};
}

bool SdlRenderer::Place(DrawCommand& command, const PixelRect& reach) {
    PixelRect bounds = reach.Intersect(PixelRect{0, 0, _frameSize.Width, _frameSize.Height});
    if (!_clips.empty()) {
        bounds = bounds.Intersect(ClipPixels(_clips.back()));
        command.Clip = _record.AddClip(_clips.back());
    }
    command.Bounds = bounds;
    return !bounds.IsEmpty();
}

void SdlRenderer::AddRecorded(const DrawCommand& command) {
    _record.Add(command);
    CountDrawCall();
}

void SdlRenderer::Record(DrawCommand command, const PixelRect& reach) {
    if (Place(command, reach))
        AddRecorded(command);
}

SdlRenderer::TargetTexture SdlRenderer::EnsureTargetTexture(TexturePtr& texture, PixelSize size) {
    int width = 0;
    int height = 0;
    if (texture && SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height) == 0 &&
        PixelSize{width, height} == size) {
        return TargetTexture::Kept;
    }
    texture.reset();
    texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(size.Width, 1), std::max(size.Height, 1)));
    if (!texture)
        return TargetTexture::Missing;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return TargetTexture::Made;
}

bool SdlRenderer::EnsurePictureTexture(PixelSize size) {
    const TargetTexture picture = EnsureTargetTexture(_picture, size);
    if (picture != TargetTexture::Kept)
        _keptValid = false;
    return picture != TargetTexture::Missing;
}

void SdlRenderer::ComposeRecordedFrame() {
    _recording = false;
    const PixelSize size = _frameSize;
    const std::int64_t screenPixels =
        static_cast<std::int64_t>(size.Width) * static_cast<std::int64_t>(size.Height);
    const bool reset = _renderTargetsReset.exchange(false);
    PrepareOutput(size);
    _framesSinceLayerMade = std::min(_framesSinceLayerMade + 1, 1 << 20);
    const std::size_t sameLeading = _record.SameLeadingCommands(_kept);
    // The layer shows the last frame's first commands: it holds for this frame while those stayed.
    if (reset || !(size == _layerSize) || !(_frameClear == _layerClear) || sameLeading < _layerCount)
        _layerValid = false;
    bool whole = !_keptValid || reset || !(size == _keptSize) || !(_frameClear == _keptClear) ||
                 _partialFrames + 1 >= WholeFrameEvery;
    _changed.Clear();
    if (!whole) {
        _record.AddChangesSince(_kept, _changed);
        // Past half the screen, drawing it all costs hardly more and skips the per-part passes.
        whole = _changed.Area() * 2 > screenPixels;
    }
    const bool inTexture = KeptPictureStore() == PictureStore::Texture;
    const bool toTexture =
        inTexture && EnsurePictureTexture(size) && SDL_SetRenderTarget(_renderer.get(), _picture.get()) == 0;
    if (inTexture && !toTexture) {
        whole = true;  // no texture to keep the picture in: this frame is drawn to the output as it is
    }
    const int drawCalls = DrawCallCount();
    const bool flux = _sizesInFlux;
    const std::size_t count = _record.Commands().size();
    std::size_t snapshotAt = static_cast<std::size_t>(-1);
    std::size_t from = 0;
    if (!whole && !_changed.IsEmpty() && !inTexture)
        from = PrepareLayer(sameLeading);
    if (whole && !inTexture && DirectTarget() != nullptr && !_layerValid && sameLeading >= 2 &&
        EnsureLayer(size)) {
        // A surface written directly makes its layer while drawing a whole frame: a copy of it once the
        // commands that stayed the same are drawn.
        snapshotAt = sameLeading;
    }
    _layerPixels = 0;
    if (whole) {
        Replay(nullptr, 0, count, snapshotAt);
    } else {
        for (const PixelRect& area : _changed) {
            Replay(&area, from, count);
            _layerPixels += from > 0 ? area.Area() : 0;
        }
    }
    _sizesInFlux = flux;
    SetDrawCallCount(drawCalls);
    _clips.clear();
    _clipped = false;
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    bool kept = true;
    if (toTexture) {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_RenderCopy(_renderer.get(), _picture.get(), nullptr, nullptr);
        FinishFrame();
    } else if (inTexture) {
        FinishFrame();
        kept = false;
    } else {
        // Nothing changed but a frame was asked for (the window was uncovered): show it all again.
        kept = PresentKeptPicture(whole || _changed.IsEmpty() ? nullptr : &_changed);
    }
    _redrawnPixels = whole ? screenPixels : _changed.Area();
    _partialFrames = whole ? 0 : _partialFrames + 1;
    std::swap(_record, _kept);
    _keptValid = kept;
    _keptSize = size;
    _keptClear = _frameClear;
}

std::size_t SdlRenderer::PrepareLayer(std::size_t sameLeading) {
    // A layer of fewer commands saves nothing: copying it costs about what drawing one does.
    constexpr std::size_t LeastCommands = 2;
    // A valid layer is made again, deeper, when the unchanged start has gone well past it for a while
    // (what moved early on has stopped).
    constexpr std::size_t DeeperBy = 8;
    constexpr int DeeperForFrames = 30;
    if (_layerValid && sameLeading >= _layerCount + DeeperBy) {
        if (++_deeperFrames >= DeeperForFrames)
            _layerValid = false;
    } else {
        _deeperFrames = 0;
    }
    if (_layerValid)
        return _layerCount;
    // Made at most once in so many frames: something early in the order that keeps changing would
    // otherwise have the layer made again every frame, which costs more than drawing the parts whole.
    constexpr int RemakeAfterFrames = 30;
    // A surface written directly makes its layer only while a frame is drawn whole (see Replay).
    if (sameLeading < LeastCommands || _framesSinceLayerMade < RemakeAfterFrames ||
        DirectTarget() != nullptr || !EnsureLayer(_frameSize))
        return 0;
    _deeperFrames = 0;
    _framesSinceLayerMade = 0;
    if (SDL_SetRenderTarget(_renderer.get(), _layerTexture.get()) != 0)
        return 0;
    Replay(nullptr, 0, sameLeading);
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    _layerValid = true;
    _layerCount = sameLeading;
    _layerSize = _frameSize;
    _layerClear = _frameClear;
    return _layerCount;
}

bool SdlRenderer::EnsureLayer(PixelSize size) {
    if (SDL_Surface* target = DirectTarget()) {
        if (_layerSurface && _layerSurface->w == target->w && _layerSurface->h == target->h)
            return true;
        _layerValid = false;
        _layerSurface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888));
        return _layerSurface != nullptr && target->format->format == SDL_PIXELFORMAT_ARGB8888;
    }
    const TargetTexture layer = EnsureTargetTexture(_layerTexture, size);
    if (layer != TargetTexture::Kept)
        _layerValid = false;
    return layer != TargetTexture::Missing;
}

void SdlRenderer::SnapshotLayer() {
    SDL_Surface* target = DirectTarget();
    if (target == nullptr || !_layerSurface)
        return;
    SDL_RenderFlush(_renderer.get());
    const auto* from = static_cast<const std::uint8_t*>(target->pixels);
    auto* to = static_cast<std::uint8_t*>(_layerSurface->pixels);
    for (int y = 0; y < target->h; ++y) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * _layerSurface->pitch,
                    from + static_cast<std::ptrdiff_t>(y) * target->pitch,
                    static_cast<std::size_t>(target->w) * 4u);
    }
    _layerValid = true;
    _layerSize = _frameSize;
    _layerClear = _frameClear;
}

void SdlRenderer::CopyLayer(const PixelRect& area) {
    const PixelRect inside = area.Intersect(PixelRect{0, 0, _frameSize.Width, _frameSize.Height});
    if (inside.IsEmpty())
        return;
    if (SDL_Surface* target = DirectTarget()) {
        SDL_RenderFlush(_renderer.get());
        const auto* from = static_cast<const std::uint8_t*>(_layerSurface->pixels);
        auto* to = static_cast<std::uint8_t*>(target->pixels);
        for (int y = inside.Y; y < inside.Bottom(); ++y) {
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * target->pitch + inside.X * 4,
                        from + static_cast<std::ptrdiff_t>(y) * _layerSurface->pitch + inside.X * 4,
                        static_cast<std::size_t>(inside.Width) * 4u);
        }
        return;
    }
    const SDL_Rect rect{inside.X, inside.Y, inside.Width, inside.Height};
    SDL_RenderSetClipRect(_renderer.get(), &rect);
    SDL_RenderCopy(_renderer.get(), _layerTexture.get(), &rect, &rect);
}

void SdlRenderer::Replay(const PixelRect* area, std::size_t from, std::size_t to, std::size_t snapshotAt) {
    const SDL_Color clear = ToSdl(_frameClear);
    if (area == nullptr) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        SetDrawColor(_renderer.get(), _frameClear);
        SDL_RenderClear(_renderer.get());
    } else if (from > 0) {
        CopyLayer(*area);
    } else {
        // Only the area is cleared (SDL's clear ignores the clip) to exactly the clear colour.
        const SDL_Rect rect{area->X, area->Y, area->Width, area->Height};
        SDL_RenderSetClipRect(_renderer.get(), &rect);
        SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer.get(), clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(_renderer.get(), &rect);
    }
    _clips.clear();
    _clipped = false;
    if (area != nullptr) {
        // The clip the area's first command is drawn in is set afresh.
        _clips.push_back(ToScreenRect(*area));
        ApplyClip();
    }
    const std::span<const DrawCommand> commands = _record.Commands();
    for (std::size_t i = from; i < to && i < commands.size(); ++i) {
        if (i == snapshotAt) {
            SnapshotLayer();
            _layerCount = i;
        }
        const DrawCommand& command = commands[i];
        if (area != nullptr && !command.Bounds.Overlaps(*area))
            continue;
        ReplayClip(command, area);
        DrawNow(command);
    }
    if (snapshotAt == to) {
        SnapshotLayer();
        _layerCount = to;
    }
}

void SdlRenderer::ReplayClip(const DrawCommand& command, const PixelRect* area) {
    std::optional<ScreenRect> clip;
    if (command.Clip >= 0)
        clip = _record.ClipOf(command);
    if (area != nullptr)
        clip = clip ? clip->Intersect(ToScreenRect(*area)) : ToScreenRect(*area);
    if (!clip) {
        if (!_clips.empty()) {
            _clips.clear();
            ApplyClip();
        }
        return;
    }
    if (_clips.size() != 1 || !(_clips.front() == *clip)) {
        _clips.assign(1, *clip);
        ApplyClip();
    }
}

void SdlRenderer::DrawNow(const DrawCommand& command) {
    switch (command.What) {
        case DrawCommand::Kind::Fill:
            FillRect(command.Rect, command.Tint);
            break;
        case DrawCommand::Kind::RoundedFill:
            FillRoundedRect(command.Rect, command.First, command.Tint);
            break;
        case DrawCommand::Kind::PanelShadow:
            DrawPanelShadow(command.Rect, command.First, command.Second, command.Tint);
            break;
        case DrawCommand::Kind::Triangles:
            FillTriangles(_record.Vertices(command), command.Tint);
            break;
        case DrawCommand::Kind::Sprite:
            _sizesInFlux = command.SizesInFlux;
            DrawSprite(*command.Image, command.Rect, command.Tint, command.First);
            break;
        case DrawCommand::Kind::Text:
            DrawText(_record.Text(command), command.Rect, command.First, command.Tint, command.Horizontal,
                     command.Vertical);
            break;
    }
}

void SdlRenderer::ApplyClip() {
    if (!_renderer) {
        return;
    }
    _clipped = !_clips.empty();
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
    _clipRect = r;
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
