// The software renderer's own pixel loops give what SDL's blended fills and tinted copies give.
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlHandles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

// Each test draws the same thing twice on identically painted surfaces, once through PixelBlend
// and once through an SDL software renderer, and compares the two channel by channel. Fills must
// match exactly, while copies may differ by a few levels. Both kinds of drawing also run over the
// target's edges, so clipping is compared along with the arithmetic. A last test checks that a
// target in another pixel layout is refused with false.
constexpr int Width = 37;  // not a multiple of four: the one-pixel tail is checked too
constexpr int Height = 9;

// ARGB8888 keeps alpha in bits 24 to 31, then red, green and blue; the shifts in Paint and in the
// copied picture rely on that layout.
SurfacePtr Surface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pitch counts bytes, so the row is stepped on a byte pointer before the cast, and x then
// counts whole 32-bit pixels. Nothing checks the range: x and y must lie inside the surface.
std::uint32_t& PixelOf(SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            y * surface.pitch)[x];
}

// An opaque background with a different colour in every pixel.
void Paint(SDL_Surface& surface) {
    // At 37 by 9 neither red nor green wraps (36 * 7 = 252, 8 * 29 = 232), so red alone tells the
    // column and green the row, and a pixel written in the wrong place shows.
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            PixelOf(surface, x, y) = 0xff000000u | static_cast<std::uint32_t>((x * 7) % 256) << 16 |
                                     static_cast<std::uint32_t>((y * 29) % 256) << 8 |
                                     static_cast<std::uint32_t>((x * y * 3) % 256);
        }
    }
}

// Walks the size of a, so b must be at least as large. Alpha is compared too, and the bytes become
// signed before subtracting: 0x80 against 0x83 gives 3 instead of wrapping around.
int LargestChannelDifference(SDL_Surface& a, SDL_Surface& b) {
    int largest = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const std::uint32_t p = PixelOf(a, x, y);
            const std::uint32_t q = PixelOf(b, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                                     static_cast<int>((q >> shift) & 0xff)));
            }
        }
    }
    return largest;
}

TEST(PixelBlend, FillsAsSdlBlendsAFill) {
    const SDL_Color colours[] = {
        {255, 0, 0, 128}, {10, 200, 90, 1}, {250, 250, 250, 254}, {0, 0, 0, 77}, {60, 120, 240, 255}};
    // In turn: wholly inside; over the top left, leaving columns 0 to 6 of every row; over the
    // bottom right, leaving the single pixel (36, 8); and the whole surface.
    const SDL_Rect rects[] = {{3, 1, 30, 5}, {-5, -5, 12, 40}, {36, 8, 10, 10}, {0, 0, Width, Height}};
    for (const SDL_Color& colour : colours) {
        for (const SDL_Rect& rect : rects) {
            SCOPED_TRACE(std::to_string(colour.a) + " at " + std::to_string(rect.x) + "," +
                         std::to_string(rect.y));
            SurfacePtr ours = Surface(Width, Height);
            SurfacePtr sdl = Surface(Width, Height);
            Paint(*ours);
            Paint(*sdl);
            ASSERT_TRUE(PixelBlend::FillRect(*ours, rect, colour));
            SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(sdl.get()));
            SDL_SetRenderDrawBlendMode(renderer.get(),
                                       colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(renderer.get(), &rect);
            // SDL may queue draw commands, so the surface is sure to hold the fill only after the
            // flush; comparing earlier could read the bare background.
            SDL_RenderFlush(renderer.get());
            EXPECT_EQ(LargestChannelDifference(*ours, *sdl), 0);
        }
    }
}

TEST(PixelBlend, CopiesAsSdlCopiesATintedPicture) {
    // A picture with every kind of texel: clear, faint, half, opaque, in several colours.
    SurfacePtr picture = Surface(23, 7);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // Every fourth column is clear; elsewhere alpha runs through the range, such as 3 at
            // (7, 0) and 255 at (6, 3). Clear texels keep their colour, blue 200 among it, so a
            // copy that ignored alpha would show.
            const std::uint32_t alpha =
                (x % 4 == 0) ? 0 : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
            PixelOf(*picture, x, y) = alpha << 24 | static_cast<std::uint32_t>((x * 41) % 256) << 16 |
                                      static_cast<std::uint32_t>((y * 53) % 256) << 8 | 200u;
        }
    }
    SurfacePtr premultiplied(PixelBlend::Premultiplied(*picture));
    ASSERT_NE(premultiplied, nullptr);
    struct Case {
        SDL_Rect Source;
        SDL_Point At;
        SDL_Rect Clip;
        SDL_Color Tint;
    };
    // The last case starts at (4, 1) under a clip from (6, 2), so the first texel drawn is (2, 1)
    // of the source: clipping has to move the source along with the target.
    const Case cases[] = {
        {{0, 0, 23, 7}, {2, 1}, {0, 0, Width, Height}, {255, 255, 255, 255}},    // plain
        {{0, 0, 23, 7}, {5, 2}, {0, 0, Width, Height}, {255, 255, 255, 90}},     // fading
        {{3, 1, 17, 6}, {1, 0}, {0, 0, Width, Height}, {200, 60, 255, 255}},     // tinted part
        {{0, 0, 23, 7}, {-4, -3}, {0, 0, Width, Height}, {255, 255, 255, 255}},  // off the top left
        {{0, 0, 23, 7}, {30, 5}, {0, 0, Width, Height}, {120, 255, 0, 200}},     // off the bottom right
        {{0, 0, 23, 7}, {4, 1}, {6, 2, 9, 3}, {255, 255, 255, 255}},             // clipped
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("at " + std::to_string(test.At.x) + "," + std::to_string(test.At.y) + " tint alpha " +
                     std::to_string(test.Tint.a));
        SurfacePtr ours = Surface(Width, Height);
        SurfacePtr sdl = Surface(Width, Height);
        Paint(*ours);
        Paint(*sdl);
        ASSERT_TRUE(
            PixelBlend::Copy(*ours, *premultiplied, test.Source, test.At.x, test.At.y, test.Clip, test.Tint));
        SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(sdl.get()));
        // SDL gets the straight-alpha picture, since its blend mode multiplies by alpha itself;
        // the premultiplied one would have alpha applied twice.
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture.get(), test.Tint.r, test.Tint.g, test.Tint.b);
        SDL_SetTextureAlphaMod(texture.get(), test.Tint.a);
        SDL_RenderSetClipRect(renderer.get(), &test.Clip);
        // The target takes the source's size, so SDL copies texel for texel and no scaling enters
        // the comparison.
        const SDL_Rect target{test.At.x, test.At.y, test.Source.w, test.Source.h};
        SDL_RenderCopy(renderer.get(), texture.get(), &test.Source, &target);
        SDL_RenderFlush(renderer.get());
        // Premultiplying rounds once more than SDL's straight blend: a step or two per channel.
        EXPECT_LE(LargestChannelDifference(*ours, *sdl), 3);
    }
}

TEST(PixelBlend, LeavesOtherFormatsToSdl) {
    // RGBA32 names a byte order and never equals ARGB8888 on either endianness. The rectangles fit
    // and the picture below is ARGB8888, leaving the target's layout as the reason to refuse.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_FALSE(PixelBlend::FillRect(*other, {0, 0, 4, 4}, {1, 2, 3, 100}));
    SurfacePtr picture = Surface(2, 2);
    EXPECT_FALSE(PixelBlend::Copy(*other, *picture, {0, 0, 2, 2}, 0, 0, {0, 0, 4, 4}, {255, 255, 255, 255}));
}

}  // namespace
}  // namespace Engine
