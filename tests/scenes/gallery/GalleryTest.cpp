/*
 * Checks the gallery's first page as it is drawn and laid out: the picture's colours at known
 * spots, the layout pass against the transforms' own corners, and the answers to taps on buttons
 * and tables. The fixture comes from GalleryOnScreen, so real pixels are drawn and can be read
 * back. The pixel positions are written for its 1080 x 1920 screen and for the present arrangement
 * of the page, so moving the card or the laboratory band means choosing new ones.
 */
#include "tests/scenes/gallery/GalleryOnScreen.h"

#include "engine/core/RectTransform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/TextLabel.h"
#include "scenes/gallery/GalleryScene.h"
#include "scenes/gallery/GalleryTableBehaviour.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace Tavlin {
namespace {

class GalleryFixture : public TavlinTest::GalleryOnScreen {
protected:
    Engine::OffscreenRenderer& Offscreen() {
        // Unchecked cast; it relies on the base fixture having installed an OffscreenRenderer.
        return static_cast<Engine::OffscreenRenderer&>(display.GetRenderer());
    }
    std::string TextAt(std::string_view path) {
        return harness.Get(path).GetComponent<Engine::TextLabel>()->Text();
    }
};

TEST_F(GalleryFixture, ScreenshotShowsTheWidgetsOverTheLaboratory) {
    harness.AdvanceTime(0.5);  // the popup card has finished popping in
    const std::filesystem::path file = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "gallery.png";
    const Engine::Result<void> shot = driver.Screenshot(file);
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 50'000u) << "a picture with real content compresses poorly";

    // Many distinct colours: shapes, anti-aliased text, sprites and the world, not a flat fill.
    std::set<std::uint32_t> colours;
    // Samples every seventh pixel both ways, 155 columns by 275 rows, which is plenty for counting
    // colours and far quicker than reading them all.
    for (int y = 0; y < 1920; y += 7) {
        for (int x = 0; x < 1080; x += 7) {
            const Engine::Color c = Offscreen().PixelAt(x, y);
            // Packs the three channels into one number so that the set can tell colours apart: red
            // 255, green 128 and blue 0 become 0xFF8000. Alpha is left out.
            colours.insert(Engine::ToByte(c.R) << 16 | Engine::ToByte(c.G) << 8 | Engine::ToByte(c.B));
        }
    }
    EXPECT_GT(colours.size(), 300u);
    // The card is light, the laboratory band between header and card is dark.
    EXPECT_GT(Offscreen().PixelAt(540, 1880).R, 0.9f) << "card background near the bottom";
    EXPECT_LT(Offscreen().PixelAt(20, 560).R, 0.4f) << "laboratory wall";
    EXPECT_GT(Offscreen().PixelAt(540, 575).R, 0.95f) << "the popup card, opaque once open";
}

TEST_F(GalleryFixture, LaidOutRectanglesMatchTheTransformsCorners) {
    // The layout pass computes rectangles top-down; they must agree with the transforms' own maths,
    // scaled subtrees included.
    harness.Get("/Gallery Canvas/Safe Area/Card/Item Grid")
        .GetRectTransform()
        ->SetLocalScale({1.5f, 0.8f, 1});
    // Recomputes the rectangles after the change of scale; without it the loop could compare old
    // ones with the new corners.
    display.Ui().UpdateLayout();
    // An empty element list would let the loop pass without checking anything.
    ASSERT_GT(display.Ui().Elements().size(), 50u);
    for (const Engine::UiElement& element : display.Ui().Elements()) {
        const auto corners = element.Object->GetRectTransform()->GetWorldCorners();
        SCOPED_TRACE(element.Object->Path());
        // Corners 0 and 2 lie diagonally opposite, and taking the smaller and larger value on each
        // axis makes the check independent of which one comes first.
        EXPECT_NEAR(element.PixelRect.X, std::min(corners[0].X, corners[2].X), 0.01f);
        EXPECT_NEAR(element.PixelRect.Y, std::min(corners[0].Y, corners[2].Y), 0.01f);
        EXPECT_NEAR(element.PixelRect.Max().X, std::max(corners[0].X, corners[2].X), 0.01f);
        EXPECT_NEAR(element.PixelRect.Max().Y, std::max(corners[0].Y, corners[2].Y), 0.01f);
    }
}

TEST_F(GalleryFixture, ButtonsAndTablesAnswerTaps) {
    ASSERT_TRUE(driver.TapUi("Tap me"));
    ASSERT_TRUE(driver.TapUi("Tap me"));
    EXPECT_EQ(TextAt("/Gallery Canvas/Safe Area/Card/Buttons/Taps/Text"), "Taps: 2");
    ASSERT_TRUE(driver.TapUi("Locked"));
    // The tap is delivered, but a locked button must leave the count at 2.
    EXPECT_EQ(TextAt("/Gallery Canvas/Safe Area/Card/Buttons/Taps/Text"), "Taps: 2");

    Engine::SceneObject& table = harness.Get("/Laboratory/Table Chemistry");
    ASSERT_TRUE(driver.TapWorld(table));
    EXPECT_EQ(table.GetComponent<GalleryTableBehaviour>()->Taps(), 1);
    EXPECT_EQ(TextAt("/Gallery Canvas/Safe Area/Card/Status"), "Chemistry table tapped 1 time");

    const std::string tree = driver.DumpUi();
    EXPECT_NE(tree.find("Tap Button ["), std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"Taps: 2\""), std::string::npos);
    EXPECT_NE(tree.find("Locked Button ["), std::string::npos);
    EXPECT_NE(tree.find("interactable=no"), std::string::npos);
}

}  // namespace
}  // namespace Tavlin
