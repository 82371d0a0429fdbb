#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/render/OffscreenRenderer.h"

#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "support/TextFitCheck.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

using Tavlin::ItemType;

struct Window {
    const char* Name;
    Engine::PixelSize Size;
};

// Each screen of the HUD as a player sees it, on a phone and in a short 16:9 window: drawn to
// build/screenshots/hud/ and every visible text measured against its box.
class HudScreenshots : public TavlinTest::HudGame, public ::testing::WithParamInterface<Window> {
protected:
    HudScreenshots() : HudGame(true, GetParam().Size) {}

    void Shoot(const std::string& step) {
        const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "hud";
        std::filesystem::create_directories(folder);
        const Engine::Result<void> shot =
            game.Display->SaveScreenshot(folder / (step + "-" + GetParam().Name + ".png"));
        ASSERT_TRUE(shot.Ok()) << shot.Error();
        const auto faults = TavlinTest::TextFitCheck::Faults(*game.Display);
        EXPECT_TRUE(faults.empty()) << step << ":\n" << TavlinTest::TextFitCheck::Describe(faults);
    }
};

TEST_P(HudScreenshots, NewPlayerInTheLaboratory) {
    Settle(2.2);
    Shoot("new-player");
}

TEST_P(HudScreenshots, EveryStepOfTheHudsScreens) {
    FinishTutorial();
    Model().AddItem(ItemType::Coins, 9876543);
    Model().AddItem(ItemType::Gems, 123456);
    Model().AddItem(ItemType::RocketParts, 40);
    Model().AddDogInstance(2, 1);
    Settle(2.2);
    Shoot("hud-over-laboratory");

    Player().SessionData.Level = 2;
    ModelContext().DevCommandLevelup();
    Settle();
    Shoot("level-up");
    Stack().HidePopup(*Stack().LevelupPopup);

    Stack().ShowPopup(*Stack().RocketPopup, true);
    Settle();
    Shoot("rocket-before-build");
    static_cast<Tavlin::RocketPopupBehaviour&>(*Stack().RocketPopup).OnClickedBuild();
    Settle();
    Shoot("rocket-built");
    Stack().HidePopup(*Stack().RocketPopup);

    Stack().ShowPopup(*Stack().OffersPopup, true);
    Settle();
    Shoot("shop");
    Model().CommandBuyOffer("offer2");
    Settle();
    Shoot("offer-rewards");
}

// The yellow of the experience bar's fill, as drawn.
bool IsFillColour(const Engine::Color& pixel) {
    return pixel.R > 0.9f && pixel.G > 0.7f && pixel.G < 0.87f && pixel.B < 0.45f;
}

// The fill must show on the picture, not only in the bar's value: a frame drawn over it once hid it at
// every share.
TEST_P(HudScreenshots, ExperienceBarFillIsSeenAtEveryShare) {
    FinishTutorial();
    const int level = Player().SessionData.Level;
    const Tavlin::StructPlayerLevel* row = Tavlin::GameDefinitions::Singleton().PlayerLevels->GetById(level);
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->XP, 2);
    auto& renderer = static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
    const int height = renderer.OutputSize().Height;
    int lastRun = -1;
    for (const int percent : {0, 1, 10, 50, 99, 100}) {
        SCOPED_TRACE(percent);
        // The least experience that gives the share (one point for the smallest); no level-up.
        Player().GetItem(ItemType::XP).Value = percent == 0 ? 0 : std::max(1, row->XP * percent / 100);
        Model().AddItem(ItemType::XP, 0);
        Settle(0.2);
        const auto bar = game.Harness.Probe().FindVisible(Object(Path(Top, "Level/XpBar")));
        ASSERT_TRUE(bar.has_value());
        // The longest run of fill pixels along the bar's middle row.
        const int y = height - static_cast<int>(bar->PixelRect.Y + bar->PixelRect.Height / 2);
        const int x0 = static_cast<int>(bar->PixelRect.X);
        const int width = static_cast<int>(bar->PixelRect.Width);
        int run = 0;
        int longest = 0;
        for (int x = x0; x < x0 + width; ++x) {
            run = IsFillColour(renderer.PixelAt(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (percent == 0) {
            EXPECT_EQ(longest, 0) << "nothing earned, nothing filled";
        } else {
            // Plainly seen: at least a tenth of the bar (its round cap), and more for more experience.
            EXPECT_GE(longest, width / 10) << "of " << width << " pixels";
            EXPECT_GE(longest, lastRun);
        }
        if (percent == 50) {
            EXPECT_NEAR(longest, width / 2, width / 10) << "half the experience, about half the bar";
        }
        if (percent == 100) {
            EXPECT_GE(longest, width * 9 / 10) << "a full bar is filled to its rim";
        }
        lastRun = longest;
    }
    Shoot("experience-bar-full");
}

INSTANTIATE_TEST_SUITE_P(Windows, HudScreenshots,
                         ::testing::Values(Window{"1080x1920", {1080, 1920}},
                                           Window{"1280x720", {1280, 720}}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::string("w") + info.param.Name;
                         });

}  // namespace
