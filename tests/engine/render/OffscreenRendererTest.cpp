#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace Engine {
namespace {

const std::string TinySvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8' viewBox='0 0 16 8'>"
    "<rect width='16' height='8' fill='#ff0000'/></svg>";

TEST(OffscreenRenderer, DrawsShapesAndTextWithoutADisplay) {
    OffscreenRenderer renderer({200, 100});
    ASSERT_TRUE(renderer.IsReady());
    renderer.BeginFrame(Color::FromHex(0x000000));
    renderer.FillRoundedRect({10, 10, 80, 40}, 12, Color::FromHex(0x00ff00));
    const TextLayout text = TextLayout::Build("Hello", FontStyle::Bold, 24, 0);
    renderer.DrawText(text, {100, 0, 100, 100}, 1.0f, Color::White(), HorizontalAlignment::Center,
                      VerticalAlignment::Middle);
    renderer.EndFrame();

    EXPECT_EQ(renderer.PixelAt(50, 30), Color::FromHex(0x00ff00));
    // The rounded corner leaves the very corner pixel uncovered.
    EXPECT_EQ(renderer.PixelAt(10, 10), Color::FromHex(0x000000));
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x) {
            lit += renderer.PixelAt(x, y).R > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50) << "text should cover some pixels";
}

TEST(OffscreenRenderer, RasterisesVectorSpritesAtTheDrawnSize) {
    auto sprite = Sprite::FromBytes("Tiny", std::vector<std::uint8_t>(TinySvg.begin(), TinySvg.end()));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 16);
    EXPECT_EQ(sprite->Height(), 8);
    SDL_Surface* big = sprite->SurfaceFor(160, 80);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->w, 160);
    EXPECT_EQ(sprite->SurfaceFor(158, 79), big) << "nearby sizes share one raster";

    OffscreenRenderer renderer({64, 64});
    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, {0, 0, 64, 32}, Color::White(), 0);
    renderer.EndFrame();
    EXPECT_EQ(renderer.PixelAt(32, 16), Color::FromHex(0xff0000));
    EXPECT_EQ(renderer.PixelAt(32, 48), Color::Black());

    const TavlinTest::TemporaryFolder folder;
    const auto file = folder.Path() / "offscreen.png";
    const Engine::Result<void> shot = renderer.SaveScreenshot(file);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    // The PNG reads back as a bitmap sprite of the same size.
    std::ifstream png(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    auto bitmap = Sprite::FromBytes("Shot", bytes);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->IsVector());
    EXPECT_EQ(bitmap->Width(), 64);
    EXPECT_EQ(bitmap->SurfaceFor(10, 10), bitmap->SurfaceFor(500, 500)) << "bitmaps are never re-rasterised";
    EXPECT_EQ(Sprite::FromBytes("Junk", {1, 2, 3}), nullptr);
}

// Triangles are filled as rows of whole pixels: two that share an edge neither overlap (a darker
// seam when translucent) nor leave a gap, and far-off or broken corners draw safely.
TEST(OffscreenRenderer, TrianglesThatShareAnEdgeCoverEachPixelOnce) {
    OffscreenRenderer renderer({64, 64});
    ASSERT_TRUE(renderer.IsReady());
    renderer.BeginFrame(Color::Black());
    const Color half = Color{1.0f, 1.0f, 1.0f, 0.5f};
    // A quad with a slanted diagonal, as a world quad seen by a tilted camera gives.
    const ScreenVertex quad[6] = {{4.3f, 5.1f}, {59.7f, 3.2f},  {57.1f, 60.4f},
                                  {4.3f, 5.1f}, {57.1f, 60.4f}, {6.2f, 58.9f}};
    renderer.FillTriangles(quad, half);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ScreenVertex broken[6] = {{nan, 0}, {10, 10}, {0, 10}, {-1e9f, -1e9f}, {1e9f, 0}, {0, 1e9f}};
    renderer.PushClip({0, 0, 2, 2});  // the huge one would cover everything
    renderer.FillTriangles(broken, half);
    renderer.PopClip();
    renderer.EndFrame();
    const Color once = renderer.PixelAt(30, 30);
    EXPECT_NEAR(once.R, 0.5f, 0.01f);
    for (int y = 8; y < 56; ++y) {
        for (int x = 10; x < 54; ++x) {
            ASSERT_NEAR(renderer.PixelAt(x, y).R, once.R, 1e-6f) << x << "," << y;
        }
    }
    EXPECT_EQ(renderer.PixelAt(2, 2), Color::Black());
}

// A sprite is copied from a copy scaled once to the size drawn: it fills exactly the rectangle it is
// drawn in (rounded to whole pixels), tinted, and the copies of many sizes stay within the cache.
TEST(OffscreenRenderer, SpritesFillTheirRectangleAndTheirCopiesStayBounded) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    const std::shared_ptr<Sprite> sprite = Sprite::FromSurface("Red", std::move(pixels));
    ASSERT_NE(sprite, nullptr);
    OffscreenRenderer renderer({256, 256});
    ASSERT_TRUE(renderer.IsReady());
    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, {10.4f, 20.6f, 100.2f, 50.0f}, Color{1.0f, 1.0f, 1.0f, 0.5f}, 0.0f);
    renderer.EndFrame();
    EXPECT_NEAR(renderer.PixelAt(60, 45).R, 0.5f, 0.01f);
    EXPECT_EQ(renderer.PixelAt(60, 45).G, 0.0f);
    EXPECT_NEAR(renderer.PixelAt(10, 21).R, 0.5f, 0.01f);  // the first column and row drawn
    EXPECT_EQ(renderer.PixelAt(9, 45), Color::Black());    // and nothing left of it
    EXPECT_EQ(renderer.PixelAt(111, 45), Color::Black());  // 10 + 101 whole pixels wide
    EXPECT_EQ(renderer.PixelAt(60, 71), Color::Black());   // 21 + 50 whole pixels high
    for (int size = 1; size <= 600; size += 3) {
        renderer.BeginFrame(Color::Black());
        renderer.DrawSprite(*sprite, {0, 0, static_cast<float>(size), static_cast<float>(size)},
                            Color::White(), 0.0f);
        renderer.EndFrame();
    }
    const std::size_t budget = SdlRenderer::SpriteCacheBytes * 2 + SdlRenderer::TextCacheBytes +
                               SdlRenderer::ShadowCacheBytes + SdlRenderer::CornerCacheBytes;
    EXPECT_LE(renderer.CachedTextureBytes(), budget);
}

// Shadows, corners and text come from pictures made in their colours; a fade scales them without
// making new ones, and what is drawn stays inside the clip.
// A turned sprite is copied from a cached copy at whole angle steps: turned clockwise about its centre, as
// the window's GPU turns it, tinted, and one copy serves the angles of a step.
TEST(OffscreenRenderer, TurnedSpritesTurnClockwiseAboutTheirCentre) {
    // 40 x 10: red, with a blue left end.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    const SDL_Rect end{0, 0, 10, 10};
    SDL_FillRect(pixels.get(), &end, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
    const std::shared_ptr<Sprite> sprite = Sprite::FromSurface("Bar", std::move(pixels));
    ASSERT_NE(sprite, nullptr);
    OffscreenRenderer renderer({128, 128});
    ASSERT_TRUE(renderer.IsReady());
    const ScreenRect rect{44, 59, 40, 10};  // centred on (64, 64)
    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, rect, Color::White(), 90.0f);
    renderer.EndFrame();
    // Clockwise on the screen (y down): the left end goes to the top.
    EXPECT_EQ(renderer.PixelAt(64, 48), Color::FromHex(0x0000ff));
    EXPECT_EQ(renderer.PixelAt(64, 78), Color::FromHex(0xff0000));
    EXPECT_EQ(renderer.PixelAt(50, 64), Color::Black()) << "the bar is upright now";
    EXPECT_EQ(renderer.PixelAt(64, 40), Color::Black()) << "20 pixels above the centre at most";

    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, rect, Color{1.0f, 1.0f, 1.0f, 0.5f}, -90.5f);
    renderer.EndFrame();
    EXPECT_NEAR(renderer.PixelAt(64, 78).B, 0.5f, 0.02f) << "turned the other way, half seen";
    EXPECT_NEAR(renderer.PixelAt(64, 48).R, 0.5f, 0.02f);

    // A small wag, drawn again and again, stays within a few cached copies.
    for (int frame = 0; frame < 200; ++frame) {
        renderer.BeginFrame(Color::Black());
        renderer.DrawSprite(*sprite, rect, Color::White(),
                            12.0f * std::sin(static_cast<float>(frame) * 0.1f));
        renderer.EndFrame();
    }
    EXPECT_LE(renderer.CachedTextureBytes(), std::size_t{20} * 44 * 44 * 4);
}

// A translucent circle of an odd size (a pulsing hint) is blended once everywhere: its corners, rounded
// to whole pixels, do not overlap along its middle row or column.
TEST(OffscreenRenderer, ATranslucentCircleOfAnOddSizeHasNoSeamThroughItsMiddle) {
    OffscreenRenderer renderer({64, 64});
    ASSERT_TRUE(renderer.IsReady());
    for (const float side : {41.0f, 40.6f, 42.0f}) {
        SCOPED_TRACE(side);
        renderer.BeginFrame(Color::Black());
        renderer.FillRoundedRect({10, 10, side, side}, side * 0.5f, Color{1.0f, 0.0f, 0.0f, 0.5f});
        renderer.EndFrame();
        const Color inside = renderer.PixelAt(20, 30);
        EXPECT_NEAR(inside.R, 0.5f, 0.01f);
        for (int along = 15; along < 45; ++along) {
            EXPECT_EQ(renderer.PixelAt(along, 30), renderer.PixelAt(along, 25)) << "row at x " << along;
            EXPECT_EQ(renderer.PixelAt(30, along), renderer.PixelAt(25, along)) << "column at y " << along;
        }
    }
}

// Every pixel well inside a translucent circle is blended exactly once, whatever its size and place:
// the pieces it is drawn in (four corners and the bands between them) never overlap, also where the
// bands between the corners are no wide at all (an even size whose radius is half of it).
TEST(OffscreenRenderer, ATranslucentCircleIsBlendedOnceEverywhereInside) {
    OffscreenRenderer renderer({160, 160});
    ASSERT_TRUE(renderer.IsReady());
    struct Circle {
        float X;
        float Y;
        float Side;
    };
    const Circle circles[] = {{10, 10, 42}, {10, 10, 41}, {10.4f, 10.6f, 40.6f}, {12.5f, 9.5f, 40},
                              {8, 8, 126},  {8, 8, 127},  {7.6f, 8.2f, 126.8f},  {20, 20, 2}};
    for (const Circle& circle : circles) {
        SCOPED_TRACE(testing::Message() << circle.Side << " at " << circle.X << ", " << circle.Y);
        renderer.BeginFrame(Color::Black());
        renderer.FillRoundedRect({circle.X, circle.Y, circle.Side, circle.Side}, circle.Side * 0.5f,
                                 Color{1.0f, 0.0f, 0.0f, 0.5f});
        renderer.EndFrame();
        const float centre = circle.Side * 0.5f;
        const float inner = circle.Side * 0.5f * 0.7f;
        int twice = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - circle.X - centre;
                const float dy = static_cast<float>(y) + 0.5f - circle.Y - centre;
                if (dx * dx + dy * dy < inner * inner && renderer.PixelAt(x, y).R > 0.55f)
                    ++twice;
            }
        }
        EXPECT_EQ(twice, 0) << "pixels blended more than once";
        // The square around it stays unblended beyond the circle's edge: a band one pixel past it shows.
        const int left = static_cast<int>(std::round(circle.X));
        const int top = static_cast<int>(std::round(circle.Y));
        EXPECT_EQ(renderer.PixelAt(left + static_cast<int>(centre), top - 1), Color::Black()) << "above";
        EXPECT_EQ(renderer.PixelAt(left - 1, top + static_cast<int>(centre)), Color::Black()) << "left";
    }
}

TEST(OffscreenRenderer, FadingPanelsAndTextKeepToTheirClip) {
    OffscreenRenderer renderer({200, 120});
    ASSERT_TRUE(renderer.IsReady());
    const TextLayout text = TextLayout::Build("Fade", FontStyle::Bold, 30, 0);
    for (const float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        SCOPED_TRACE(alpha);
        renderer.BeginFrame(Color::White());
        renderer.PushClip({20, 20, 100, 60});
        renderer.DrawPanelShadow({30, 30, 120, 60}, 16, 12, Color{0, 0, 0, 0.07f * alpha});
        renderer.FillRoundedRect({30, 30, 120, 60}, 16, Color{0.0f, 0.0f, 1.0f, alpha});
        renderer.DrawText(text, {30, 30, 120, 60}, 1.0f, Color{1.0f, 1.0f, 0.0f, alpha},
                          HorizontalAlignment::Left, VerticalAlignment::Middle);
        renderer.PopClip();
        renderer.EndFrame();
        EXPECT_EQ(renderer.PixelAt(130, 60), Color::White()) << "right of the clip";
        EXPECT_EQ(renderer.PixelAt(60, 85), Color::White()) << "below the clip, where the shadow is";
        EXPECT_NEAR(renderer.PixelAt(110, 70).B, 1.0f, 0.01f);
        EXPECT_NEAR(renderer.PixelAt(110, 70).R, 1.0f - alpha, 0.02f);
        EXPECT_EQ(renderer.PixelAt(30, 30), Color::White()) << "the corner is round";
    }
}

TEST(SpriteLibrary, MissingSpriteIsNothing) {
    EXPECT_EQ(SpriteLibrary::Shared().Load("Sprites/DoesNotExist"), nullptr);
    EXPECT_EQ(SpriteLibrary::Shared().Load("../etc/passwd"), nullptr);
}

TEST(TextLayout, WrapsAtWordsAndBreaksLongWords) {
    const TextLayout oneLine = TextLayout::Build("one two three", FontStyle::Regular, 20, 0);
    ASSERT_EQ(oneLine.Lines.size(), 1u);
    const float full = oneLine.Width;
    const TextLayout wrapped = TextLayout::Build("one two three", FontStyle::Regular, 20, full * 0.7f);
    ASSERT_EQ(wrapped.Lines.size(), 2u);
    EXPECT_EQ(wrapped.Lines[0].Text, "one two");
    EXPECT_EQ(wrapped.Lines[1].Text, "three");
    for (const TextLine& line : wrapped.Lines) {
        EXPECT_LE(line.Width, full * 0.7f);
    }
    const TextLayout broken = TextLayout::Build("abcdefghijklmnop", FontStyle::Regular, 20, 40);
    EXPECT_GT(broken.Lines.size(), 2u);
    std::string joined;
    for (const TextLine& line : broken.Lines) {
        joined += line.Text;
    }
    EXPECT_EQ(joined, "abcdefghijklmnop");
    EXPECT_EQ(TextLayout::Build("a\nb", FontStyle::Regular, 20, 0).Lines.size(), 2u);
}

// Sizes out of a broken layout or a sprite at the camera's eye: nothing breaks, the text stays whole.
TEST(TextLayout, WidthsAndRectsThatAreNotSensibleDrawSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float width : {nan, inf, 1e30f, -5.0f}) {
        const TextLayout layout = TextLayout::Build("one two three", FontStyle::Regular, 20, width);
        std::string joined;
        for (const TextLine& line : layout.Lines) {
            joined += line.Text;
        }
        EXPECT_NE(joined.find("three"), std::string::npos) << width;
    }
    OffscreenRenderer renderer(PixelSize{64, 64});
    ASSERT_TRUE(renderer.IsReady());
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    const std::shared_ptr<Sprite> sprite = Sprite::FromSurface("Dot", std::move(pixels));
    ASSERT_NE(sprite, nullptr);
    renderer.BeginFrame(Color::Black());
    const TextLayout text = TextLayout::Build("far", FontStyle::Regular, 20, 0);
    for (const ScreenRect& rect : {ScreenRect{0, 0, nan, 10}, ScreenRect{0, 0, inf, inf},
                                   ScreenRect{nan, 0, 10, 10}, ScreenRect{-1e12f, -1e12f, 3e12f, 3e12f}}) {
        renderer.DrawSprite(*sprite, rect, Color::White(), 0.0f);
        renderer.FillRoundedRect(rect, 8, Color{1, 0, 0, 0.5f});
        renderer.DrawPanelShadow(rect, 8, 6, Color{0, 0, 0, 0.07f});
        renderer.DrawText(text, rect, 1.0f, Color::White(), HorizontalAlignment::Center,
                          VerticalAlignment::Middle);
    }
    renderer.EndFrame();
    EXPECT_LE(renderer.CachedTextureCount(), 2u);  // the sprite's raster and the one line of text
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(SpriteAtlas, NamesTheImagesOfAFolder) {
    const SpriteAtlas atlas = SpriteAtlas::LoadFolder("Sprites/UI");
    EXPECT_GE(atlas.Count(), 5u);
    ASSERT_NE(atlas.GetSprite("Coin"), nullptr);
    EXPECT_TRUE(atlas.GetSprite("Coin")->IsVector());
    EXPECT_EQ(atlas.GetSprite("Missing"), nullptr);
    EXPECT_EQ(SpriteAtlas::LoadFolder("No/Such/Folder").Count(), 0u);
}

}  // namespace
}  // namespace Engine
