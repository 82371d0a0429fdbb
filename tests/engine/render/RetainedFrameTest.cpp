// A retained renderer draws a frame again only where its drawing calls differ from the last frame's.
// What it shows must be what drawing the whole frame shows: each case changes a scene a little (or a
// lot) and compares the retained renderer's pixels with those of a renderer that draws every frame
// whole, and checks how much was drawn again.
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WindowRenderer.h"
#include "support/Patience.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The smallest a window may be.
constexpr PixelSize Size{480, 480};
constexpr std::int64_t ScreenPixels = std::int64_t{Size.Width} * Size.Height;

struct Scene {
    Color Background = Color::FromHex(0x203040);
    Color Layer{0.9f, 0.9f, 1.0f, 0.2f};
    ScreenRect Panel{20, 20, 160, 100};
    float SpriteX = 200;
    float Angle = 0;
    std::string Label = "12:00";
    bool Extra = false;
    bool Cover = false;
    ScreenRect Clip{0, 150, 320, 60};
    float ClippedX = 40;
};

std::shared_ptr<Sprite> MakeSprite() {
    // A picture with an edge of each colour, so that a wrong offset or turn shows.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 250, 200, 40, 255));
    const SDL_Rect left{0, 0, 4, 16};
    SDL_FillRect(pixels.get(), &left, SDL_MapRGBA(pixels->format, 20, 60, 240, 255));
    const SDL_Rect top{4, 0, 12, 3};
    SDL_FillRect(pixels.get(), &top, SDL_MapRGBA(pixels->format, 200, 30, 30, 128));
    return Sprite::FromSurface("Edges", std::move(pixels));
}

void Draw(Renderer& renderer, const Scene& scene, const Sprite& sprite) {
    renderer.BeginFrame(scene.Background);
    renderer.FillRect({0, 0, 400, 480}, scene.Layer);  // a big translucent layer
    renderer.DrawPanelShadow(scene.Panel, 12, 10, Color{0.0f, 0.0f, 0.0f, 0.07f});
    renderer.FillRoundedRect(scene.Panel, 12, Color::FromHex(0xe0d0b0));
    renderer.DrawSprite(sprite, {scene.SpriteX, 30.3f, 24.5f, 24}, Color::White(), 0.0f);
    renderer.DrawSprite(sprite, {240, 110, 40.2f, 16}, Color{1.0f, 1.0f, 1.0f, 0.8f}, scene.Angle);
    const TextLayout label = TextLayout::Build(scene.Label, FontStyle::Bold, 22, 0);
    renderer.DrawText(label, {20, 60, 160, 40}, 1.0f, Color::FromHex(0x101010), HorizontalAlignment::Center,
                      VerticalAlignment::Middle);
    if (scene.Extra)
        renderer.FillRect({100.5f, 190, 30, 30}, Color{1.0f, 0.0f, 0.0f, 0.5f});
    if (scene.Cover)
        renderer.FillRect({0, 0, 480, 400}, Color{0.2f, 0.2f, 0.2f, 0.5f});
    renderer.PushClip(scene.Clip);
    const ScreenVertex triangle[3] = {
        {scene.ClippedX, 150}, {scene.ClippedX + 60.5f, 232}, {scene.ClippedX - 20, 228}};
    renderer.FillTriangles(triangle, Color{0.1f, 0.8f, 0.3f, 0.7f});
    renderer.DrawSprite(sprite, {scene.ClippedX + 30, 160, 80, 80}, Color::White(), 0.0f);
    renderer.DrawText(label, {scene.ClippedX + 100, 170, 100, 30}, 1.0f, Color::White(),
                      HorizontalAlignment::Left, VerticalAlignment::Top);
    renderer.PopClip();
    renderer.EndFrame();
}

enum class Redrawn { Whole, Part, Nothing };

struct Step {
    const char* What;
    std::function<void(Scene&)> Change;
    Redrawn Expected;
    // Where the renderer keeps a static layer of the calls that stayed the same, this frame starts its
    // parts from it.
    bool FromLayer = false;
};

std::vector<Step> Steps() {
    return {
        {"the first frame", [](Scene&) {}, Redrawn::Whole},
        {"nothing changed", [](Scene&) {}, Redrawn::Nothing},
        {"a small sprite moved", [](Scene& s) { s.SpriteX += 7.3f; }, Redrawn::Part},
        {"a sprite turned", [](Scene& s) { s.Angle += 8.0f; }, Redrawn::Part},
        {"a countdown ticked", [](Scene& s) { s.Label = "11:59"; }, Redrawn::Part},
        {"a call was added", [](Scene& s) { s.Extra = true; }, Redrawn::Part},
        {"a call was removed", [](Scene& s) { s.Extra = false; }, Redrawn::Part},
        {"a clipped shape moved", [](Scene& s) { s.ClippedX += 15.5f; }, Redrawn::Part},
        {"the clip moved", [](Scene& s) { s.Clip.Y += 10.25f; }, Redrawn::Part},
        {"two things far apart changed",
         [](Scene& s) {
             s.SpriteX -= 150;
             s.Angle -= 30;
         },
         Redrawn::Part},
        {"a late call covered most of the screen", [](Scene& s) { s.Cover = true; }, Redrawn::Whole},
        {"it went again", [](Scene& s) { s.Cover = false; }, Redrawn::Whole},
        {"a clipped shape moved over what stayed", [](Scene& s) { s.ClippedX -= 9.5f; }, Redrawn::Part, true},
        {"and again", [](Scene& s) { s.ClippedX -= 9.0f; }, Redrawn::Part, true},
        {"a countdown under it ticked", [](Scene& s) { s.Label = "11:58"; }, Redrawn::Part},
        {"the background changed", [](Scene& s) { s.Background = Color::FromHex(0x402020); }, Redrawn::Whole},
        {"the panel moved", [](Scene& s) { s.Panel.X += 120; }, Redrawn::Part},
        {"the big layer changed", [](Scene& s) { s.Layer.A = 0.3f; }, Redrawn::Whole},
        {"nothing changed again", [](Scene&) {}, Redrawn::Nothing},
    };
}

void ExpectRedrawn(std::int64_t pixels, Redrawn expected) {
    switch (expected) {
        case Redrawn::Whole:
            EXPECT_EQ(pixels, ScreenPixels);
            break;
        case Redrawn::Part:
            EXPECT_GT(pixels, 0);
            EXPECT_LT(pixels, ScreenPixels / 2);
            break;
        case Redrawn::Nothing:
            EXPECT_EQ(pixels, 0);
            break;
    }
}

TEST(RetainedFrame, OffscreenPartsRedrawnMatchWholeFrames) {
    const std::shared_ptr<Sprite> sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    OffscreenRenderer retained(Size);
    OffscreenRenderer whole(Size);
    ASSERT_TRUE(retained.IsReady() && whole.IsReady());
    retained.SetRetained(true);
    Scene scene;
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.What);
        step.Change(scene);
        Draw(retained, scene, *sprite);
        Draw(whole, scene, *sprite);
        ExpectRedrawn(retained.LastRedrawnPixels(), step.Expected);
        EXPECT_EQ(retained.LastLayerPixels() > 0, step.FromLayer);
        int differing = 0;
        for (int y = 0; y < Size.Height; ++y) {
            for (int x = 0; x < Size.Width; ++x)
                differing += retained.PixelAt(x, y) == whole.PixelAt(x, y) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
    // A new size has nothing kept: drawn whole.
    retained.Resize({400, 480});
    Draw(retained, scene, *sprite);
    EXPECT_EQ(retained.LastRedrawnPixels(), 400 * 480);
}

int DifferingPixels(const RgbPicture& a, const RgbPicture& b) {
    if (a.Width != b.Width || a.Height != b.Height)
        return a.Width * a.Height;
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.Pixels.size(); i += 3) {
        differing += a.Pixels[i] == b.Pixels[i] && a.Pixels[i + 1] == b.Pixels[i + 1] &&
                             a.Pixels[i + 2] == b.Pixels[i + 2]
                         ? 0
                         : 1;
    }
    return differing;
}

// What a window drawn in memory has copied to the window's own surface (the picture the windowing
// system shows), as RGB.
RgbPicture ShownOnWindow(SDL_Window* window) {
    RgbPicture shown;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_LockSurface(surface) != 0)
        return shown;
    shown.Width = surface->w;
    shown.Height = surface->h;
    shown.Pixels.reserve(static_cast<std::size_t>(surface->w) * surface->h * 3);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            shown.Pixels.insert(shown.Pixels.end(), {r, g, b});
        }
    }
    SDL_UnlockSurface(surface);
    return shown;
}

// The window keeps its picture where it draws: in memory (SDL's software renderer, also where the
// OpenGL driver rasterises on the processor), in the back buffer where the OpenGL driver presents
// parts of it without a swap, or in a texture. The same cases, read back through screenshots, in each
// way the window can be drawn here (under the dummy driver both are the picture in memory; in an X
// window on Mesa the second is the back buffer). Drawn in memory, what was copied to the window must
// be the whole picture too: a part drawn but not copied would leave the old one showing.
TEST(RetainedFrame, WindowPartsRedrawnMatchWholeFrames) {
    const std::shared_ptr<Sprite> sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    for (const WindowRenderer::Drawing drawing :
         {WindowRenderer::Drawing::Automatic, WindowRenderer::Drawing::Driver}) {
        SCOPED_TRACE(drawing == WindowRenderer::Drawing::Automatic ? "automatic" : "the driver's");
        WindowRenderer retained("Retained", Size, false, drawing);
        WindowRenderer whole("Whole", Size, false, drawing);
        if (!retained.IsReady() || !whole.IsReady())
            GTEST_SKIP() << "no window: " << retained.LastError();
        ASSERT_TRUE(retained.IsRetained()) << "a window keeps its picture";
        whole.SetRetained(false);
        const TavlinTest::TemporaryFolder folder;
        Scene scene;
        int index = 0;
        // Draws a frame in both windows and compares the retained one with the whole one.
        const auto drawBoth = [&] {
            const std::filesystem::path retainedShot =
                folder.Path() / ("retained" + std::to_string(index) + ".png");
            const std::filesystem::path wholeShot =
                folder.Path() / ("whole" + std::to_string(index) + ".png");
            ++index;
            ASSERT_TRUE(retained.SaveScreenshot(retainedShot));
            ASSERT_TRUE(whole.SaveScreenshot(wholeShot));
            Draw(retained, scene, *sprite);
            Draw(whole, scene, *sprite);
            const Result<RgbPicture> kept = PngFile::ReadRgb(retainedShot);
            const Result<RgbPicture> drawn = PngFile::ReadRgb(wholeShot);
            ASSERT_TRUE(kept && drawn);
            ASSERT_EQ(kept->Width, drawn->Width);
            ASSERT_EQ(kept->Height, drawn->Height);
            EXPECT_EQ(DifferingPixels(*kept, *drawn), 0);
            if (retained.DrawsInMemory()) {
                EXPECT_EQ(DifferingPixels(ShownOnWindow(retained.Window()), *drawn), 0)
                    << "shown on the window";
            }
        };
        for (const Step& step : Steps()) {
            SCOPED_TRACE(step.What);
            step.Change(scene);
            drawBoth();
            ExpectRedrawn(retained.LastRedrawnPixels(), step.Expected);
        }
        {
            // A window made wider: its picture (and where it is shown) follows, drawn whole once, and
            // parts again after that.
            SCOPED_TRACE("the window was made wider");
            constexpr PixelSize Wider{560, 480};
            for (WindowRenderer* window : {&retained, &whole})
                SDL_SetWindowSize(window->Window(), Wider.Width, Wider.Height);
            ASSERT_TRUE(TavlinTest::WaitFor(
                [&] {
                    SDL_PumpEvents();
                    return retained.OutputSize() == Wider && whole.OutputSize() == Wider;
                },
                TavlinTest::Patience(std::chrono::seconds(10)), std::chrono::milliseconds(10)))
                << "the windows did not take the new size";
            drawBoth();
            EXPECT_EQ(retained.LastRedrawnPixels(), std::int64_t{Wider.Width} * Wider.Height);
            scene.SpriteX += 5.0f;
            drawBoth();
            EXPECT_GT(retained.LastRedrawnPixels(), 0);
            EXPECT_LT(retained.LastRedrawnPixels(), std::int64_t{Wider.Width} * Wider.Height / 2);
        }
    }
}

}  // namespace
}  // namespace Engine
