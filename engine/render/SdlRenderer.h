#pragma once

#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextureCache.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

// Drawing shared by the window and the offscreen renderers: both draw through an SDL renderer and
// keep the textures of sprites, text lines, shadows and rounded corners in caches bounded by bytes.
// Where SDL draws in software (the offscreen renderer, a window without a GPU) every blended or
// stretched pixel costs, so there textures are copied 1:1 wherever they can be: sprites from copies
// scaled once to the size drawn, text at whole pixels, and triangles as runs of filled rows.
//
// A retained renderer keeps the picture of the last frame. It records a frame's drawing calls and, at
// the frame's end, compares them with the last frame's: when only some differ (a fan turned, a dog's
// tail moved, a countdown ticked), it draws again only where those were and are now - clipped, with
// everything that reaches there drawn in order - and presents that; otherwise it draws the whole
// frame. Where SDL only fills pixels in software (llvmpipe, the offscreen surface) that is what makes
// a small change cost little more than presenting.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const ScreenRect& rect, Color color) override;
    void FillRoundedRect(const ScreenRect& rect, float radius, Color color) override;
    void DrawPanelShadow(const ScreenRect& panel, float radius, float size, Color shade) override;
    void FillTriangles(std::span<const ScreenVertex> vertices, Color color) override;
    void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees) override;
    void SetSizesInFlux(bool inFlux) override { _sizesInFlux = inFlux; }
    bool DrewStandIns() const override { return !_standInsBefore.empty(); }
    void DrawText(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                  HorizontalAlignment horizontal, VerticalAlignment vertical) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;

    // Where the renderer copies its own pixels (a window drawn in memory), makes its copies of sprites
    // with as little memory at once as it can, drawing the same pixels: a copy is scaled straight from
    // the raster and made ready in place (no converted or scaled stages beside it), a large new copy
    // lets the sprite's copies at sizes this frame has not drawn go first, a large raster goes once its
    // copy or texture exists, and turned copies keep only the texels they cover (in a smaller budget).
    // While a camera zooms, a texture near the size is stretched instead of a copy made a frame (as on
    // the GPU; those frames only differ). Off (the offscreen renderer), everything is kept as it was.
    void SetFrugalCopies(bool frugal) {
        _frugalCopies = frugal;
        _budgetScreenBytes = 0;  // the budgets are fitted again at the next frame
    }
    // Rasters of vector sprites let go after their copy or texture was made (tests watch it).
    std::size_t ReleasedRasterBytes() const { return _releasedRasterBytes; }

    // Turns keeping the last frame's picture on or off (see the class comment); a change takes effect at
    // the next frame, which is drawn whole.
    void SetRetained(bool retained);
    bool IsRetained() const { return _retained; }
    // Makes the next frame drawn whole (the kept picture may be gone: the device was reset, say).
    void ForgetKeptPicture() { _keptValid = false; }
    void OutputLost() override { ForgetKeptPicture(); }
    // Pixels the last frame drew again (the whole output when it was drawn whole, 0 when nothing of the
    // picture changed); tests and benchmarks read it.
    std::int64_t LastRedrawnPixels() const { return _redrawnPixels; }
    // A retained renderer draws a frame whole at least this often, so that what stays on the screen is
    // drawn within the texture caches' stale limit and stays cached.
    static constexpr int WholeFrameEvery = 200;
    // Pixels the last frame copied from its static layer (tests read it).
    std::int64_t LastLayerPixels() const { return _layerPixels; }

    // Textures now cached (sprites and text lines); tests watch the caches stay bounded.
    std::size_t CachedTextureCount() const { return _spriteTextures.Count() + _textTextures.Count(); }
    // Bytes of texture pixels the caches hold, and the most they may ever hold. Textures live in memory
    // (a software renderer's, and Mesa's on a machine without a GPU), so each cache is bounded twice: by
    // what recent frames drew (below), and by a budget for the worst case that follows the size drawn
    // into: a few screens' worth of pixels (the game's busiest window frames draw about 4.5 screens of
    // scaled sprites, up to 3.5 of rasters when the table popup opens, less than one of text or
    // shadows), at least the Min* bytes and at most the *CacheBytes (which the 1080 x 1920 offscreen
    // canvas reaches). A frame that draws more rasters than the budget drops the ones it drew first to
    // make the later ones, and the next frame makes them all again: both frames' textures at once.
    std::size_t CachedTextureBytes() const;
    static constexpr std::size_t SpriteCacheBytes = 24u << 20;
    static constexpr std::size_t TextCacheBytes = 4u << 20;
    static constexpr std::size_t ShadowCacheBytes = 4u << 20;
    static constexpr std::size_t CornerCacheBytes = 2u << 20;
    // Turned copies of small sprites (a dog's wagging parts), software renderer only.
    static constexpr std::size_t RotatedCacheBytes = 8u << 20;
    static constexpr std::size_t MinFrugalRotatedBytes = 2u << 20;
    // Turned sprites are drawn at whole steps of this angle in software.
    static constexpr float RotationStepDegrees = 2.0f;
    static constexpr std::size_t MinSpriteCacheBytes = 4u << 20;
    static constexpr std::size_t MinTextCacheBytes = 1u << 20;
    static constexpr std::size_t MinShadowCacheBytes = 1u << 20;
    static constexpr std::size_t MinCornerCacheBytes = 512u << 10;

    // Under those budgets each cache keeps what its busiest recent frame drew times DrawnShare, and at
    // least the MinDrawn* bytes (see TextureCache::KeepToDrawn, and its KeptFrames for a pan). Half as much
    // again held 3-5 MB more at every step of a session in a window for no time saved.
    static constexpr double DrawnShare = 1.0;
    static constexpr std::size_t MinDrawnSpriteBytes = 1u << 20;
    static constexpr std::size_t MinDrawnBytes = 256u << 10;

protected:
    SdlRenderer();
    // Takes the renderer to draw with; drops every cached texture of a previous one.
    void Attach(SdlRendererPtr renderer);
    SDL_Renderer* Handle() const { return _renderer.get(); }
    // Reads the current frame's pixels into a new RGBA surface.
    SurfacePtr ReadPixels() const;
    // Called by EndFrame once the frame is complete; the window presents here.
    virtual void FinishFrame() {}
    // The ARGB8888 surface the software renderer draws into, when there is one to write to directly.
    virtual SDL_Surface* DirectTarget() const { return nullptr; }

    // Where a retained renderer keeps its picture between frames: in a texture of its own, copied to the
    // output each frame, or in the output itself (a surface, or a back buffer presented without being
    // swapped away).
    enum class PictureStore { Texture, Output };
    virtual PictureStore KeptPictureStore() const { return PictureStore::Texture; }
    // Called before each retained frame is drawn, with its output size.
    virtual void PrepareOutput(PixelSize size) { (void)size; }
    // Presents a frame kept in the output, only the changed part where that is possible (changed is
    // nullptr when the whole picture must be shown). False when the output no longer holds the picture.
    virtual bool PresentKeptPicture(const DirtyRegion* changed) {
        (void)changed;
        FinishFrame();
        return true;
    }

private:
    struct SpriteKey {
        std::uint64_t Id = 0;
        int Width = 0;
        int Height = 0;
        // A part of that raster made alone (see SpritePart); all zero for the whole raster.
        int PartX = 0;
        int PartY = 0;
        int PartWidth = 0;
        int PartHeight = 0;
        bool operator==(const SpriteKey&) const = default;
    };
    struct SpriteKeyHash {
        std::size_t operator()(const SpriteKey& key) const {
            return std::hash<std::uint64_t>()(
                key.Id * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(key.Width) << 32) ^
                static_cast<std::uint64_t>(key.Height) ^ (static_cast<std::uint64_t>(key.PartX) << 48) ^
                (static_cast<std::uint64_t>(key.PartY) << 16));
        }
    };
    struct RotatedKey {
        std::uint64_t Id = 0;
        int Width = 0;
        int Height = 0;
        int Step = 0;  // the angle in RotationStepDegrees
        bool operator==(const RotatedKey&) const = default;
    };
    struct RotatedKeyHash {
        std::size_t operator()(const RotatedKey& key) const {
            return SpriteKeyHash()(SpriteKey{key.Id, key.Width, key.Height}) ^
                   std::hash<int>()(key.Step) * 0x85EBCA6Bu;
        }
    };
    // The software renderer's copy of a sprite at a size, turned by a whole number of angle steps
    // about its centre and drawn 1:1 (SDL's own rotation in software costs far more).
    const CachedTexture* RotatedSpriteTexture(const Sprite& sprite, int width, int height, int step);
    // A disc of a whole-pixel radius in a colour, drawn 1:1 (a scaled copy costs far more in software).
    const CachedTexture* CornerTexture(int radius, SDL_Color color);
    // The shadow of a small panel with a corner radius and shadow size (pixels), cut into nine pieces
    // when drawn; see DrawPanelShadow.
    const CachedTexture* ShadowTexture(int radius, int size, SDL_Color shade);
    const CachedTexture* TextTexture(FontStyle style, int pixelSize, const std::string& text,
                                     SDL_Color color);
    // A texture the sprite has at another size to stretch while its size is changing; nullptr when it
    // has none near or the size has settled (see StandIn). wanted is the raster size missing, drawn the
    // size in pixels it is drawn at.
    const CachedTexture* StandIn(const SpriteKey& wanted, const SpriteKey& drawn);
    // The sprite's raster as a texture (scaled by whoever draws it).
    const CachedTexture* SpriteTexture(const Sprite& sprite, int wantedWidth, int wantedHeight);
    // Draws a large vector sprite that shows only in part from a texture of that part (GPU only);
    // false when it is drawn whole instead.
    bool DrawSpritePart(const Sprite& sprite, const ScreenRect& rect, const ScreenRect& visible,
                        int wantedWidth, int wantedHeight, Color tint);
    // Before a large raster (or part) of a sprite is made (bytes, GPU only): its textures at other sizes
    // or other parts that this frame has not drawn go first, and are freed before the new one exists.
    // When a camera arrives at a table the sizes it drew until then (and the flight's) would otherwise
    // be held beside the new ones for that frame, the highest of a session. Small rasters are left to
    // the drawn bound. Drawn frugally the sprite's copies go too, but those within two pixels of near
    // (the copy being made, when it is one).
    void DropOtherSizes(std::uint64_t id, long long bytes, const SpriteKey* near = nullptr);
    // The sprite scaled once to exactly width x height texels; nullptr when that is not worth it.
    const CachedTexture* ScaledSpriteTexture(const Sprite& sprite, int width, int height);
    // Frugal copies (see SetFrugalCopies): the premultiplied copy made with one surface beside the
    // raster; nullptr when the raster's format does not allow it (the plain way is taken then).
    SurfacePtr FrugalCopy(const Sprite& sprite, int width, int height);
    // Frugal copies, at a frame's end: lets the large rasters go that copies were made from in the frame
    // before and none in this one (see FrugalCopy).
    void ReleaseSettledRasters();
    // Lets a large raster a copy was made from go (and counts it as released).
    void ForgetLargeRaster(const SpriteKey& raster);
    // A cache entry for a picture: premultiplied pixels when the renderer copies them itself, else a
    // texture. Empty when neither can be made.
    CachedTexture MakeCached(SDL_Surface& surface);
    // Copies part of a cached picture 1:1 to (x, y), tinted.
    void CopyCached(const CachedTexture& picture, const SDL_Rect& source, int x, int y, SDL_Color tint);
    void FillTriangleRows(std::span<const ScreenVertex> vertices, Color color);
    // Filled rectangles (whole pixels as SDL takes them) in one colour.
    void FillRects(std::span<const SDL_FRect> rects, Color color);
    void ApplyClip();
    // The whole pixels a clip rectangle lets through (ApplyClip's rounding); empty for an empty clip.
    static PixelRect ClipPixels(const ScreenRect& clip);
    // Retained frames: sets a command's clip (the current one) and bounds (reach cut to the clip and the
    // output); false when nothing of it can show, and then it is not recorded.
    bool Place(DrawCommand& command, const PixelRect& reach);
    void AddRecorded(const DrawCommand& command);
    void Record(DrawCommand command, const PixelRect& reach);
    PixelRect TextBounds(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                         HorizontalAlignment horizontal, VerticalAlignment vertical);
    template <typename Piece>
    void ForEachTextPiece(const TextLayout& layout, const ScreenRect& box, float scale, Color color,
                          HorizontalAlignment horizontal, VerticalAlignment vertical, Piece&& piece);
    // Draws the recorded frame into the kept picture (whole, or where it changed) and presents it.
    void ComposeRecordedFrame();
    // Draws the recorded commands [from, to) that reach into area (the whole output when nullptr),
    // clipped to it, over the clear colour - or over the static layer when from is its count. With
    // snapshotAt the output is copied to the layer before that command is drawn (a renderer that writes
    // its surface directly).
    void Replay(const PixelRect* area, std::size_t from, std::size_t to,
                std::size_t snapshotAt = static_cast<std::size_t>(-1));
    // The static layer: a picture of the first commands of the frame that have stayed the same (the
    // room's walls, bays, desks), kept apart so that a part drawn again starts from a copy of it
    // instead of drawing everything under what changed. Where the picture is kept in the output only.
    bool EnsureLayer(PixelSize size);
    void SnapshotLayer();
    void CopyLayer(const PixelRect& area);
    // Decides whether this frame (drawn in part) uses, or first makes, the layer; the commands it covers
    // (0: none).
    std::size_t PrepareLayer(std::size_t sameLeading);
    void DrawNow(const DrawCommand& command);
    // Sets the clip the replay draws a command in: its own clip cut to the area redrawn.
    void ReplayClip(const DrawCommand& command, const PixelRect* area);
    // A render-target texture of the size: the one held when it has it (its pixels still hold), else
    // a new one, or none when none can be made.
    enum class TargetTexture { Kept, Made, Missing };
    TargetTexture EnsureTargetTexture(TexturePtr& texture, PixelSize size);
    bool EnsurePictureTexture(PixelSize size);
    static int WatchRenderEvents(void* renderer, SDL_Event* event);
    // Fits the cache budgets to the output's size (see CachedTextureBytes) when it changed.
    void FitBudgets();
    // Bytes of pictures let go so far: textures the caches dropped, rasters freed after their upload.
    std::size_t ReleasedBytes() const;
    // After a frame that let this much go, free heap pages are handed back to the system.
    static constexpr std::size_t ReturnHeapAfterBytes = 256u << 10;

    SdlRendererPtr _renderer;
    bool _software = false;
    TextureCache<SpriteKey, SpriteKeyHash> _spriteTextures{SpriteCacheBytes};
    TextureCache<SpriteKey, SpriteKeyHash> _scaledSprites{SpriteCacheBytes};
    TextureCache<RotatedKey, RotatedKeyHash> _rotatedSprites{RotatedCacheBytes};
    TextureCache<std::string> _textTextures{TextCacheBytes};
    TextureCache<std::uint64_t> _corners{CornerCacheBytes};
    TextureCache<std::uint64_t> _shadows{ShadowCacheBytes};
    std::string _textKey;                // reused to look text textures up without allocating
    std::size_t _budgetScreenBytes = 0;  // the output size the budgets were fitted to
    std::vector<ScreenRect> _clips;
    std::size_t _releasedRasterBytes = 0;
    std::size_t _releasedAtLastReturn = 0;  // ReleasedBytes() when free heap was last handed back
    int _heapReturnsDue = 0;                // frames that end by handing free heap back
    bool _sizesInFlux = false;              // see SetSizesInFlux
    bool _frugalCopies = false;             // see SetFrugalCopies
    // Large rasters (sprite, raster size) frugal copies were made from in this frame and the one before.
    std::unordered_set<SpriteKey, SpriteKeyHash> _largeRasters;
    std::unordered_set<SpriteKey, SpriteKeyHash> _largeRastersBefore;
    // The sprites and pixel sizes drawn from stand-ins in this frame and the one before.
    std::unordered_set<SpriteKey, SpriteKeyHash> _standIns;
    std::unordered_set<SpriteKey, SpriteKeyHash> _standInsBefore;
    bool _clipped = false;
    SDL_Rect _clipRect{};  // the clip rectangle SDL has, when _clipped
    std::vector<SDL_Vertex> _vertexScratch;
    std::vector<SDL_FRect> _rowScratch;

    // Retained frames (see SetRetained).
    bool _retained = false;
    bool _recording = false;  // between BeginFrame and EndFrame of a retained frame
    bool _keptValid = false;  // the kept picture shows _kept
    DrawRecord _record;       // the frame being recorded
    DrawRecord _kept;         // the frame the kept picture shows
    Color _frameClear;
    PixelSize _frameSize;
    Color _keptClear;
    PixelSize _keptSize;
    TexturePtr _picture;     // the kept picture, when kept in a texture
    int _partialFrames = 0;  // frames since the last one drawn whole
    std::int64_t _redrawnPixels = 0;
    std::int64_t _layerPixels = 0;
    DirtyRegion _changed;
    TexturePtr _layerTexture;  // the static layer where SDL draws (a GPU)
    SurfacePtr _layerSurface;  // or where the renderer writes its surface itself
    bool _layerValid = false;
    std::size_t _layerCount = 0;  // of the first commands it shows over the clear colour
    PixelSize _layerSize;
    Color _layerClear;
    int _deeperFrames = 0;  // frames in a row whose unchanged start went well past the layer
    int _framesSinceLayerMade = 1 << 20;
    std::atomic<bool> _renderTargetsReset{false};
    bool _watching = false;
};

}  // namespace Engine
