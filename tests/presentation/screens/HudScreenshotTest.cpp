/*
 * Drives the HUD through its main screens at two window sizes, saving a picture of each and
 * checking that the texts fit their boxes. The steps build on one another within one game: items
 * granted early pay for later actions, and each popup is closed before the next is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "presentation/screens/LevelupPopupBehaviour.h"
#include "presentation/screens/OffersPopupBehaviour.h"
#include "presentation/screens/RocketPopupBehaviour.h"
#include "support/TextFitCheck.h"
#include "tests/presentation/screens/HudFixture.h"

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
    // The test parameter is already set when the fixture is constructed, so the window size can go
    // straight to the game's boot settings.
    HudScreenshots() : HudGame(true, GetParam().Size) {}

    void Shoot(const std::string& step) {
        const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "hud";
        std::filesystem::create_directories(folder);
        std::string error;
        ASSERT_TRUE(game.Display->SaveScreenshot(folder / (step + "-" + GetParam().Name + ".png"), &error))
            << error;
        const auto faults = TavlinTest::TextFitCheck::Faults(*game.Display);
        EXPECT_TRUE(faults.empty()) << step << ":\n" << TavlinTest::TextFitCheck::Describe(faults);
    }
};

TEST_P(HudScreenshots, NewPlayerInTheLaboratory) {
    // Outlasts the two-second camera flight at the start, so the picture shows the room at rest.
    Settle(2.2);
    Shoot("new-player");
}

TEST_P(HudScreenshots, EveryStepOfTheHudsScreens) {
    FinishTutorial();
    // Long numbers put the counters' boxes to the test.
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
    // The cast is unchecked and relies on this stack entry being the rocket popup.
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

INSTANTIATE_TEST_SUITE_P(Windows, HudScreenshots,
                         ::testing::Values(Window{"1080x1920", {1080, 1920}},
                                           Window{"1280x720", {1280, 720}}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             // Yields test names such as w1080x1920.
                             return std::string("w") + info.param.Name;
                         });

}  // namespace
