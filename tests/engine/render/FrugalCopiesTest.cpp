#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRasterCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A renderer that copies its own pixels can make its sprite copies frugally (the window drawn in
// memory does): the same pixels as the offscreen renderer's plain copies, with less held at once.
namespace Engine {
namespace {

// Red and blue differ everywhere, and the edges are translucent: a channel put in the wrong place or
// alpha applied twice shows.
const std::string RoundSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='30' fill='#c04010' fill-opacity='0.8'/>"
    "<rect x='10' y='26' width='44' height='12' fill='#1060e0'/>"
    "<circle cx='20' cy='20' r='6' fill='#f0d020' fill-opacity='0.5'/></svg>";

std::shared_ptr<Sprite> VectorSprite(const std::string& name) {
    return Sprite::FromBytes(name, std::vector<std::uint8_t>(RoundSvg.begin(), RoundSvg.end()));
}

std::shared_ptr<Sprite> BitmapSprite() {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const SDL_Rect texel{x, y, 1, 1};
            SDL_FillRect(pixels.get(), &texel,
                         SDL_MapRGBA(pixels->format, static_cast<Uint8>(x * 16), 40,
                                     static_cast<Uint8>(y * 30), static_cast<Uint8>(60 + x * 12)));
        }
    }
    return Sprite::FromSurface("Gradient", std::move(pixels));
}

struct Drawn {
    const char* Name;
    bool Vector;
    ScreenRect Rect;
    float Angle;
    Color Tint;
};

// Every pixel of two renderers' last frames that differs (at most a few reported).
int DifferingPixels(const OffscreenRenderer& one, const OffscreenRenderer& other, PixelSize size,
                    std::string& where) {
    int differing = 0;
    for (int y = 0; y < size.Height; ++y) {
        for (int x = 0; x < size.Width; ++x) {
            if (one.PixelAt(x, y) != other.PixelAt(x, y)) {
                if (++differing <= 3)
                    where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return differing;
}

TEST(FrugalCopies, DrawTheOffscreenRenderersPixels) {
    const Color half{1.0f, 1.0f, 1.0f, 0.5f};
    const Color tinted{0.4f, 0.9f, 0.7f, 0.8f};
    const Drawn cases[] = {
        {"at the raster's own size", true, {10, 12, 64, 64}, 0.0f, Color::White()},
        {"scaled between raster steps", true, {3.4f, 7.6f, 101.3f, 37.2f}, 0.0f, Color::White()},
        {"large and mostly off the picture", true, {-150.5f, -90.25f, 420.0f, 400.0f}, 0.0f, tinted},
        {"small, translucent", true, {100, 100, 9, 13}, 0.0f, half},
        {"a bitmap stretched", false, {20.5f, 140.5f, 150.0f, 60.0f}, 0.0f, tinted},
        {"a bitmap at its size", false, {0, 0, 16, 8}, 0.0f, Color::White()},
        {"turned a little", true, {60, 60, 80, 80}, 7.0f, Color::White()},
        {"turned past a quarter", true, {30.3f, 90.8f, 90.0f, 50.0f}, 93.0f, half},
        {"turned backwards, tinted", true, {120, 20, 70, 110}, -135.0f, tinted},
        {"a bitmap turned", false, {150, 150, 64, 32}, 30.0f, Color::White()},
    };
    const PixelSize size{240, 240};
    for (const Drawn& drawn : cases) {
        SCOPED_TRACE(drawn.Name);
        // A sprite of its own for each renderer: neither finds the other's raster or copies.
        const std::shared_ptr<Sprite> plainSprite = drawn.Vector ? VectorSprite("Plain") : BitmapSprite();
        const std::shared_ptr<Sprite> frugalSprite = drawn.Vector ? VectorSprite("Frugal") : BitmapSprite();
        ASSERT_NE(plainSprite, nullptr);
        ASSERT_NE(frugalSprite, nullptr);
        OffscreenRenderer plain(size);
        OffscreenRenderer frugal(size);
        frugal.SetFrugalCopies(true);
        ASSERT_TRUE(plain.IsReady() && frugal.IsReady());
        // Twice: the second frame draws from what the first made (and the frugal one let go).
        for (int frame = 0; frame < 2; ++frame) {
            for (auto [renderer, sprite] :
                 {std::pair{&plain, plainSprite.get()}, std::pair{&frugal, frugalSprite.get()}}) {
                renderer->BeginFrame(Color::FromHex(0x203040));
                renderer->DrawSprite(*sprite, drawn.Rect, drawn.Tint, drawn.Angle);
                renderer->EndFrame();
            }
            std::string where;
            EXPECT_EQ(DifferingPixels(plain, frugal, size, where), 0) << "frame " << frame << " at" << where;
        }
    }
}

TEST(FrugalCopies, HoldLessAtOnceAndNoLargeRasterOnceDrawn) {
    const std::shared_ptr<Sprite> sprite = VectorSprite("Large");
    ASSERT_NE(sprite, nullptr);
    OffscreenRenderer renderer({320, 320});
    renderer.SetFrugalCopies(true);
    ASSERT_TRUE(renderer.IsReady());
    SpriteRasterCache& rasters = SpriteRasterCache::Shared();
    const auto rasterOf = [&](int width, int height) {
        const auto [rasterWidth, rasterHeight] = sprite->RasterSize(width, height);
        return rasters.Find(sprite->Id(), rasterWidth, rasterHeight);
    };

    // A popup growing: a new size every frame. Each new copy lets the last size go, so one copy at a
    // time is held, and the large raster stays while the size keeps changing.
    int side = 300;
    for (; side <= 360; side += 6) {
        renderer.BeginFrame(Color::Black());
        renderer.DrawSprite(*sprite, {0, 0, static_cast<float>(side), static_cast<float>(side)},
                            Color::White(), 0.0f);
        renderer.EndFrame();
        EXPECT_LE(renderer.CachedTextureBytes(), std::size_t(side) * side * 4 + (64u << 10)) << side;
    }
    side -= 6;
    EXPECT_NE(rasterOf(side, side), nullptr) << "kept while the size changes";
    // Settled: the frame after one that made no copy holds the copy and no raster.
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(Color::Black());
        renderer.DrawSprite(*sprite, {0, 0, static_cast<float>(side), static_cast<float>(side)},
                            Color::White(), 0.0f);
        renderer.EndFrame();
    }
    EXPECT_EQ(rasterOf(side, side), nullptr);
    EXPECT_GT(renderer.ReleasedRasterBytes(), 0u);

    // Larger than a copy is ever made (stretched from a texture): the raster goes once the texture is
    // made, as on the GPU.
    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, {-1000, 0, 2100, 100}, Color::White(), 0.0f);
    renderer.EndFrame();
    EXPECT_EQ(rasterOf(2100, 100), nullptr);

    // A camera zooming: sprites are stretched from a texture near the size (no new copy a frame), and
    // the copy follows when the zoom stops.
    const std::size_t beforeZoom = renderer.CachedTextureBytes();
    for (int step = 0; step < 20; ++step) {
        const float zoomed = 400.0f + 13.0f * static_cast<float>(step);
        renderer.BeginFrame(Color::Black());
        renderer.SetSizesInFlux(true);
        renderer.DrawSprite(*sprite, {-100, -100, zoomed, zoomed}, Color::White(), 0.0f);
        renderer.SetSizesInFlux(false);
        renderer.EndFrame();
        // One texture (a raster of a coarse size) stands in all along; a plain copy a frame would be
        // 400 x 400 texels and more, two frames' worth held.
        EXPECT_LE(renderer.CachedTextureBytes(), beforeZoom + (640u << 10)) << step;
        // What shows is the sprite's blue bar across the middle, stretched into place.
        const int barY = static_cast<int>(-100.0f + zoomed * 32.0f / 64.0f);
        const Color bar = renderer.PixelAt(150, barY);
        EXPECT_NEAR(bar.B, 0xe0 / 255.0f, 0.08f) << step;
        EXPECT_NEAR(bar.R, 0x10 / 255.0f, 0.08f) << step;
        const int barEnd = static_cast<int>(-100.0f + zoomed * 54.0f / 64.0f);
        if (barEnd + 3 < 320) {
            EXPECT_GT(renderer.PixelAt(barEnd - 3, barY).B, 0.7f) << step;
            EXPECT_LT(renderer.PixelAt(barEnd + 3, barY).B, 0.2f) << step;
        }
    }
}

TEST(FrugalCopies, TurnedCopiesKeepOnlyTheTexelsTheyCover) {
    // A round sprite turned by 45 degrees: its plain copy is the turned square's bounds, most of it clear.
    const std::shared_ptr<Sprite> plainSprite = VectorSprite("PlainFan");
    const std::shared_ptr<Sprite> frugalSprite = VectorSprite("FrugalFan");
    OffscreenRenderer plain({200, 200});
    OffscreenRenderer frugal({200, 200});
    frugal.SetFrugalCopies(true);
    for (auto [renderer, sprite] :
         {std::pair{&plain, plainSprite.get()}, std::pair{&frugal, frugalSprite.get()}}) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {40, 40, 120, 120}, Color::White(), 45.0f);
        renderer->EndFrame();
    }
    EXPECT_LT(frugal.CachedTextureBytes() * 10, plain.CachedTextureBytes() * 8);
}

}  // namespace
}  // namespace Engine
