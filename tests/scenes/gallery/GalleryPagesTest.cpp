/*
 * Walks through the gallery's pages with taps, drags and two-finger touches, and checks the texts,
 * rows and button states each page ends up with. Tests open a page by its label in the bar, act on
 * it, let time pass and read the labels back by path. At chosen moments, often in the middle of an
 * animation, they also compare the pixels on screen with a full redraw, which shows up changes
 * that never triggered a repaint. Screenshots are written along the way but not compared with
 * anything.
 */
#include "tests/scenes/gallery/GalleryOnScreen.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "input/gestures/AbstractGesture.h"
#include "scenes/gallery/GalleryListPage.h"
#include "scenes/gallery/GalleryPages.h"
#include "scenes/gallery/GalleryScene.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace Tavlin {
namespace {

constexpr const char* SafeArea = "/Gallery Canvas/Safe Area";

// The gallery's kit pages, played through the same taps and drags a player makes, with a screenshot of
// each page (build/screenshots/gallery-*.png).
class GalleryPages : public TavlinTest::GalleryOnScreen {
protected:
    std::string Text(const std::string& path) {
        const Engine::SceneObject* object = harness.Find(std::string(SafeArea) + "/" + path);
        const auto* label = object != nullptr ? object->GetComponent<Engine::TextLabel>() : nullptr;
        // A missing object or label gives a marker that holds the path, so a failed comparison
        // says which label was not there instead of crashing the test.
        return label != nullptr ? label->Text() : "<missing " + path + ">";
    }
    void Open(const std::string& page) {
        // The ASSERT macros return from the function they stand in, so a failed tap ends this
        // helper and not the test that called it.
        ASSERT_TRUE(driver.TapUi(page)) << page;
        harness.Step(3);
        EXPECT_EQ(Pages().CurrentPage(), page);
    }
    void Screenshot(const std::string& page) {
        const std::filesystem::path file =
            std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / ("gallery-" + page + ".png");
        const Engine::Result<void> shot = driver.Screenshot(file);
        ASSERT_TRUE(shot.Ok()) << shot.Error();
    }
    Tavlin::GalleryPages& Pages() {
        return *harness.Get("/Gallery Canvas").GetComponent<Tavlin::GalleryPages>();
    }
    // The screen shows what a frame drawn from scratch shows: every change a page made reached the engine
    // through a setter, so the frame that only redraws on change did not miss it.
    void ExpectScreenIsCurrent(const std::string& moment) {
        SCOPED_TRACE(moment);
        // Casting to a reference throws std::bad_cast if the display holds some other renderer, so
        // the pixels are never read through the wrong type.
        auto& renderer = dynamic_cast<Engine::OffscreenRenderer&>(display.GetRenderer());
        const Engine::PixelSize size = renderer.OutputSize();
        // Looks at every sixth pixel both ways: 180 by 320 points, or 57,600 of them, on a 1080 x
        // 1920 screen. A stale patch narrower than that can slip through.
        constexpr int Step = 6;
        // The picture has to be copied before the redraw below, which draws over the same
        // renderer.
        std::vector<Engine::Color> shown;
        for (int y = 0; y < size.Height; y += Step)
            for (int x = 0; x < size.Width; x += Step)
                shown.push_back(renderer.PixelAt(x, y));
        // Invalidating the layout forces the full redraw. The frame is rendered directly and not
        // through harness.Step, because a step would move running animations on and the two
        // pictures would differ for that reason alone.
        display.Ui().InvalidateLayout();
        display.RenderFrame();
        int differing = 0;
        std::ostringstream first;
        std::size_t index = 0;
        for (int y = 0; y < size.Height; y += Step) {
            // The index advances in the loop header along with x, so the continue below cannot put
            // it out of step with the order in which the pixels were stored.
            for (int x = 0; x < size.Width; x += Step, ++index) {
                if (shown[index] == renderer.PixelAt(x, y))
                    continue;
                // Counts all the differences but notes only the first position, which keeps the
                // failure message short.
                if (differing++ == 0)
                    first << " first at (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(differing, 0) << "pixels the last frame left stale" << first.str();
    }
    Engine::Vector2 Centre(const std::string& path) {
        // Dereferences the result unchecked, so the element must be on screen: open its page
        // first.
        return *driver.LocateUi(std::string(SafeArea) + "/" + path);
    }
};

TEST_F(GalleryPages, TheBarSwitchesPagesAndTheFirstPageStaysAsItWas) {
    EXPECT_EQ(Pages().CurrentPage(), "Widgets");
    EXPECT_TRUE(harness.Get(std::string(SafeArea) + "/Card").ActiveInHierarchy());
    Open("Pager");
    EXPECT_FALSE(harness.Get(std::string(SafeArea) + "/Card").ActiveInHierarchy());
    Open("Widgets");
    ASSERT_TRUE(driver.TapUi("Tap me"));
    EXPECT_EQ(Text("Card/Buttons/Taps/Text"), "Taps: 1");
    harness.AdvanceTime(0.5);
    Screenshot("Widgets");
}

TEST_F(GalleryPages, ThresholdsSetBeforeTheFirstFrameMeanTheRealScreen) {
    // The page sets its swipe thresholds (a twentieth of the screen) as it wakes, before its gestures
    // have seen a frame: a 5-pixel creep over half a second is no swipe on a 1920-pixel screen.
    Tavlin::Input::AbstractGesture::SetScreenSize({1, 1});  // a process that has run no gesture frame
    Open("Gestures");
    EXPECT_EQ(Tavlin::Input::AbstractGesture::ScreenSize().Y, 1920.0f);
    const Engine::Vector2 pad = Centre("Gestures Page/Pad");
    driver.Drag(pad, pad + Engine::Vector2{5, 0}, 30);
    harness.Step(2);
    EXPECT_EQ(Text("Gestures Page/History").find("Swipe right"), std::string::npos)
        << Text("Gestures Page/History");
}

TEST_F(GalleryPages, GesturePadNamesWhatItRecognises) {
    Open("Gestures");
    const Engine::Vector2 pad = Centre("Gestures Page/Pad");
    driver.Tap(pad);
    harness.Step(2);
    EXPECT_EQ(Text("Gestures Page/Pad/Recognised"), "Tap");
    ExpectScreenIsCurrent("after a tap");
    harness.AdvanceTime(1.5);  // past the double tap's pause
    driver.Drag(pad, pad + Engine::Vector2{300, 0}, 6);
    harness.Step(2);
    EXPECT_NE(Text("Gestures Page/History").find("Swipe right"), std::string::npos)
        << Text("Gestures Page/History");
    EXPECT_NE(Text("Gestures Page/History").find("Pan"), std::string::npos);
    // Two fingers spreading apart.
    driver.TouchMoveMany({{1, pad - Engine::Vector2{100, 0}}, {2, pad + Engine::Vector2{100, 0}}});
    // The fingers start 200 pixels apart and each round widens the gap by 40, from 240 in the
    // first to 440 in the sixth.
    for (int i = 1; i <= 6; ++i)
        driver.TouchMoveMany({{1, pad - Engine::Vector2{100.0f + 20.0f * i, 0}},
                              {2, pad + Engine::Vector2{100.0f + 20.0f * i, 0}}});
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with "Zoom" and leaves the rest of it open.
    EXPECT_EQ(Text("Gestures Page/Pad/Recognised").rfind("Zoom", 0), 0u)
        << Text("Gestures Page/Pad/Recognised");
    ExpectScreenIsCurrent("while pinching");
    Screenshot("Gestures");
    // Lifted only now, so that the comparison and the screenshot above catch the pinch while it is
    // still going on.
    driver.TouchUp(1, pad);
    driver.TouchUp(2, pad);
}

TEST_F(GalleryPages, TheThousandRowListAddsRemovesAndMovesRows) {
    Open("List");
    harness.Step(3);
    auto* page = harness.Get(std::string(SafeArea) + "/List Page").GetComponent<GalleryListPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->ListAnimator(), nullptr);
    EXPECT_EQ(page->Rows().size(), 1000u);
    // The pool size depends on how many rows fit, so it is read from the page and used as the
    // yardstick for the later checks.
    const std::size_t pool = page->ListAnimator()->PoolSize();
    EXPECT_GT(pool, 5u);
    EXPECT_LT(pool, 30u) << "only the rows that fit on screen have objects";
    EXPECT_EQ(Text("List Page/Counter"), "1000 rows, " + std::to_string(pool) + " row objects");

    ASSERT_TRUE(driver.TapUi("Add row"));
    harness.Step(3);
    EXPECT_EQ(page->Rows().front(), 1001);
    // The new row went in at the top, where it is visible, so it must have an object of its own.
    ASSERT_NE(page->ListAnimator()->VisualOf(1001), nullptr);
    ExpectScreenIsCurrent("a row fading in");
    ASSERT_TRUE(driver.TapUi("Remove row"));  // the second row, "Row 1"
    ASSERT_TRUE(driver.TapUi("Move row"));    // the top row moves three places down
    harness.AdvanceTime(0.2);
    EXPECT_EQ(page->Rows().size(), 1000u);
    // Adding gives 1001, 1, 2, 3, 4; removing the second row leaves 1001, 2, 3, 4; moving the top
    // row three places down gives 2, 3, 4, 1001. The data is final at once, while the row objects
    // are still on their way.
    EXPECT_EQ((std::vector<int>(page->Rows().begin(), page->Rows().begin() + 4)),
              (std::vector<int>{2, 3, 4, 1001}));
    Screenshot("List");  // mid-animation: rows gliding into their new places
    ExpectScreenIsCurrent("rows gliding");
    harness.AdvanceTime(1.0);
    ExpectScreenIsCurrent("rows in place");
    EXPECT_EQ(Text("List Page/Counter"),
              "1000 rows, " + std::to_string(page->ListAnimator()->PoolSize()) + " row objects");

    // Scrolling far down keeps the objects to what fits.
    driver.Drag(Centre("List Page/Rows"), Centre("List Page/Rows") + Engine::Vector2{0, 1200}, 12);
    harness.AdvanceTime(2.0);
    // Leaves room for a few more objects than at the start, but a pool that grew with the distance
    // scrolled would fail.
    EXPECT_LE(page->ListAnimator()->PoolSize(), pool + 4);
    ExpectScreenIsCurrent("scrolled down");
    Screenshot("List-scrolled");
}

TEST_F(GalleryPages, TheRouletteSpinsToSeven) {
    Open("Roulette");
    EXPECT_EQ(Text("Roulette Page/Status"), "Settled on 0");
    ASSERT_TRUE(driver.TapUi("Spin to 7"));
    // Short enough to catch the wheel still turning; the 12 seconds further down give it ample
    // time to settle.
    harness.AdvanceTime(0.6);
    EXPECT_EQ(Text("Roulette Page/Status"), "Spinning");
    ExpectScreenIsCurrent("spinning");
    Screenshot("Roulette-spinning");
    harness.AdvanceTime(12.0);
    EXPECT_EQ(Text("Roulette Page/Status"), "Settled on 7");
    ExpectScreenIsCurrent("settled");
    Screenshot("Roulette");
}

TEST_F(GalleryPages, ThePagerSnapsToCards) {
    Open("Pager");
    EXPECT_EQ(Text("Pager Page/Caption"), "Card 1 of 4: Tables");
    ASSERT_TRUE(driver.TapUi("Next card"));
    harness.AdvanceTime(1.5);
    EXPECT_EQ(Text("Pager Page/Caption"), "Card 2 of 4: Missions");
    ExpectScreenIsCurrent("after next card");
    // A drag of most of a card to the left lands on the next one.
    const Engine::Vector2 cards = Centre("Pager Page/Cards");
    driver.Drag(cards, cards - Engine::Vector2{600, 0}, 12);
    // Leaves time for the cards to snap into place before the caption is read.
    harness.AdvanceTime(1.5);
    EXPECT_EQ(Text("Pager Page/Caption"), "Card 3 of 4: Levels");
    ExpectScreenIsCurrent("after a drag");
    Screenshot("Pager");
}

TEST_F(GalleryPages, TheStateSwitchesShowLockAndColourTheCard) {
    Open("States");
    // A full path for harness.Get, unlike the paths given to Text, which adds the safe area
    // itself.
    const std::string card = std::string(SafeArea) + "/States Page/Table Card";
    const auto interactable = [&](const std::string& button) {
        return harness.Get(card + "/Actions/" + button).GetComponent<Engine::Button>()->Interactable();
    };
    EXPECT_TRUE(interactable("Start Button"));
    EXPECT_FALSE(interactable("Claim Button"));
    ASSERT_TRUE(driver.TapUi("Set working"));
    harness.Step(4);  // the status light is still fading
    ExpectScreenIsCurrent("fading to working");
    ASSERT_TRUE(driver.TapUi("Set ready"));
    harness.AdvanceTime(1.0);
    // The two buttons trade places: idle allowed Start and barred Claim, and ready does the
    // opposite.
    EXPECT_FALSE(interactable("Start Button"));
    EXPECT_TRUE(interactable("Claim Button"));
    EXPECT_TRUE(harness.Get(card + "/Ready Text").ActiveSelf());
    EXPECT_FALSE(harness.Get(card + "/Idle Text").ActiveSelf());
    EXPECT_EQ(Text("States Page/Caption"), "State: Ready");
    ExpectScreenIsCurrent("ready");
    Screenshot("States");
}

}  // namespace
}  // namespace Tavlin
