/*
 * Exercises drawing without a window, from the pieces up to finished pixels. Sprites are made from
 * bytes or a surface, text is laid out into lines, and both go to an offscreen renderer between
 * BeginFrame and EndFrame; the tests then read single pixels or save the picture and load it
 * again. The sprite lookups by path and by folder are checked for what they return when nothing
 * matches. Several checks compare surface pointers, because sharing one raster is part of what
 * they test.
 */
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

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

    // The rectangle spans x 10 to 90 and y 10 to 50, so (50, 30) is its exact centre, far from the
    // rounded corners.
    EXPECT_EQ(renderer.PixelAt(50, 30), Color::FromHex(0x00ff00));
    // The rounded corner leaves the very corner pixel uncovered.
    EXPECT_EQ(renderer.PixelAt(10, 10), Color::FromHex(0x000000));
    // Counts bright pixels in the right half only, where the text was placed. The exact glyph
    // shapes are left open, so the test asks just for more than 50 lit pixels out of 10,000.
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
    // The same pointer comes back for 158 x 79 as for 160 x 80, so a caller must not assume the
    // surface has exactly the size it asked for.
    EXPECT_EQ(sprite->SurfaceFor(158, 79), big) << "nearby sizes share one raster";

    OffscreenRenderer renderer({64, 64});
    renderer.BeginFrame(Color::Black());
    renderer.DrawSprite(*sprite, {0, 0, 64, 32}, Color::White(), 0);
    renderer.EndFrame();
    // The sprite fills rows 0 to 31 of the 64, so row 16 shows its red and row 48 still shows the
    // clear colour.
    EXPECT_EQ(renderer.PixelAt(32, 16), Color::FromHex(0xff0000));
    EXPECT_EQ(renderer.PixelAt(32, 48), Color::Black());

    const auto file = std::filesystem::path(testing::TempDir()) / "tavlin-offscreen.png";
    std::string error;
    ASSERT_TRUE(renderer.SaveScreenshot(file, &error)) << error;
    // The PNG reads back as a bitmap sprite of the same size.
    std::ifstream png(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    auto bitmap = Sprite::FromBytes("Shot", bytes);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->IsVector());
    EXPECT_EQ(bitmap->Width(), 64);
    EXPECT_EQ(bitmap->SurfaceFor(10, 10), bitmap->SurfaceFor(500, 500)) << "bitmaps are never re-rasterised";
    EXPECT_EQ(Sprite::FromBytes("Junk", {1, 2, 3}), nullptr);
    std::filesystem::remove(file);
}

TEST(SpriteLibrary, MissingSpriteIsNothing) {
    EXPECT_EQ(SpriteLibrary::Shared().Load("Sprites/DoesNotExist"), nullptr);
    EXPECT_EQ(SpriteLibrary::Shared().Load("../etc/passwd"), nullptr);
}

TEST(TextLayout, WrapsAtWordsAndBreaksLongWords) {
    // A width of 0 means no limit, so Width here is the natural length of the text, and the
    // narrower limit below is derived from it instead of from font measurements.
    const TextLayout oneLine = TextLayout::Build("one two three", FontStyle::Regular, 20, 0);
    ASSERT_EQ(oneLine.Lines.size(), 1u);
    const float full = oneLine.Width;
    const TextLayout wrapped = TextLayout::Build("one two three", FontStyle::Regular, 20, full * 0.7f);
    ASSERT_EQ(wrapped.Lines.size(), 2u);
    // The space at the break belongs to neither line: "one two" and "three", not "one two " or "
    // three".
    EXPECT_EQ(wrapped.Lines[0].Text, "one two");
    EXPECT_EQ(wrapped.Lines[1].Text, "three");
    for (const TextLine& line : wrapped.Lines) {
        EXPECT_LE(line.Width, full * 0.7f);
    }
    // There is no space to break at, so the word itself must be split to fit 40 pixels. Joining
    // the lines again proves that no letter is lost or doubled at a split.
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
        // Looks for the last word alone, since spaces at breaks are dropped and the joined text
        // may read "onetwothree". Finding "three" shows the layout reached the end of the text,
        // even if a width split the word over lines.
        EXPECT_NE(joined.find("three"), std::string::npos) << width;
    }
    OffscreenRenderer renderer(PixelSize{64, 64});
    ASSERT_TRUE(renderer.IsReady());
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    // The surface is moved into the sprite, so pixels must not be used after this line.
    const std::shared_ptr<Sprite> sprite = Sprite::FromSurface("Dot", std::move(pixels));
    ASSERT_NE(sprite, nullptr);
    renderer.BeginFrame(Color::Black());
    for (const ScreenRect& rect : {ScreenRect{0, 0, nan, 10}, ScreenRect{0, 0, inf, inf},
                                   ScreenRect{nan, 0, 10, 10}, ScreenRect{-1e12f, -1e12f, 3e12f, 3e12f}}) {
        renderer.DrawSprite(*sprite, rect, Color::White(), 0.0f);
    }
    renderer.EndFrame();
    // One sprite drawn at four odd sizes may leave one cached texture at most; a texture kept for
    // each size would fail here.
    EXPECT_LE(renderer.CachedTextureCount(), 1u);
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
    // A folder that does not exist gives an empty atlas, not an error, so callers see it only
    // through Count or a null sprite.
    EXPECT_EQ(SpriteAtlas::LoadFolder("No/Such/Folder").Count(), 0u);
}

}  // namespace
}  // namespace Engine
