#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/WindowRenderer.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Engine {
namespace {

constexpr PixelSize Size{720, 480};

struct ShadowCase {
    const char* What;
    ScreenRect Panel;
    float Radius;
    float Size;
};

// Panels shorter than a texture's middle stretch, as long as a few, not a whole number of them, and
// longer than the canvas's own stretch.
const ShadowCase Cases[] = {
    {"small", {100, 100, 60, 50}, 12, 10},
    {"a few stretches", {60, 60, 300, 140}, 16, 12},
    {"odd lengths", {41, 73, 333, 197}, 20, 30},
    {"wider than the canvas's stretch", {30, 40, 640, 300}, 24, 20},
};

void DrawShadow(Renderer& renderer, const ShadowCase& shadow) {
    renderer.BeginFrame(Color::White());
    renderer.DrawPanelShadow(shadow.Panel, shadow.Radius, shadow.Size, Color{0.0f, 0.0f, 0.0f, 0.07f});
    renderer.EndFrame();
}

// A window draws a panel's shadow from a texture whose straight edge is a short stretch repeated
// along the panel; the canvas copies its own pixels from a long one. Both must draw the same shadow,
// with no seam where one copy of the stretch meets the next.
TEST(PanelShadow, ATexturedShadowIsTheCanvasShadowAtEveryLength) {
    WindowRenderer window("Shadow", Size, false);
    if (!window.IsReady())
        GTEST_SKIP() << "no window: " << window.LastError();
    window.SetRetained(false);
    OffscreenRenderer canvas(Size);
    ASSERT_TRUE(canvas.IsReady());
    const TavlinTest::TemporaryFolder folder;
    int index = 0;
    for (const ShadowCase& shadow : Cases) {
        SCOPED_TRACE(shadow.What);
        const std::filesystem::path shot = folder.Path() / ("shadow" + std::to_string(index++) + ".png");
        ASSERT_TRUE(window.SaveScreenshot(shot));
        DrawShadow(window, shadow);
        DrawShadow(canvas, shadow);
        const Result<RgbPicture> drawn = PngFile::ReadRgb(shot);
        ASSERT_TRUE(drawn);
        ASSERT_EQ(drawn->Width, Size.Width);
        ASSERT_EQ(drawn->Height, Size.Height);
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < Size.Height; ++y) {
            for (int x = 0; x < Size.Width; ++x) {
                const unsigned char* rgb = &drawn->Pixels[static_cast<std::size_t>((y * Size.Width + x) * 3)];
                const Color expected = canvas.PixelAt(x, y);
                const int channels[3] = {static_cast<int>(expected.R * 255.0f + 0.5f),
                                         static_cast<int>(expected.G * 255.0f + 0.5f),
                                         static_cast<int>(expected.B * 255.0f + 0.5f)};
                int off = 0;
                for (int c = 0; c < 3; ++c)
                    off = std::max(off, std::abs(static_cast<int>(rgb[c]) - channels[c]));
                differing += off > 1 ? 1 : 0;
                worst = std::max(worst, off);
            }
        }
        // The two blend a texel in their own arithmetic: a level of rounding either way, no more.
        EXPECT_EQ(differing, 0) << "worst difference " << worst;
        // Along the straight top edge, every column between the corners is the same.
        const int top = static_cast<int>(shadow.Panel.Y) - 2;
        const int left = static_cast<int>(shadow.Panel.X + shadow.Radius) + 2;
        const int right = static_cast<int>(shadow.Panel.Right() - shadow.Radius) - 2;
        for (int x = left; x < right; ++x) {
            const std::size_t at = static_cast<std::size_t>((top * Size.Width + x) * 3);
            const std::size_t first = static_cast<std::size_t>((top * Size.Width + left) * 3);
            ASSERT_EQ(drawn->Pixels[at], drawn->Pixels[first]) << "column " << x;
        }
    }
}

}  // namespace
}  // namespace Engine
