/*
 * Boots the whole game, stacks a game popup and a framework popup over the room, saves the picture
 * as popups.png and reads single pixels back. The missions popup goes up first through
 * PopupsBehaviour and the greeting second through PopupManager, so the greeting has to cover the
 * middle of the missions card.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/OffscreenRenderer.h"
#include "model/GameModelContext.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/GreetingPopupBehaviour.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "support/GameBoot.h"

namespace {

TEST(PopupScreenshot, GamePopupOverTheDimmedRoomAndAFrameworkPopupAboveIt) {
    TavlinTest::GameBoot game({}, true);
    ASSERT_TRUE(game.Boot());
    // A new player's story would lie over the stack (and darken it); this picture is of the popups.
    Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
    game.Harness.AdvanceTime(1.1);
    auto* stack = Tavlin::PopupsBehaviour::Singleton.Get();
    ASSERT_NE(stack, nullptr);
    stack->ShowPopup(*stack->MissionsPopup, true);
    Tavlin::BaseBehaviour::StaticPresentationContext->GetPopupManager().Open<Tavlin::GreetingPopupBehaviour>(
        {std::string("laboratory")});
    game.Harness.AdvanceTime(0.5);

    const std::filesystem::path folder(TAVLIN_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    const Engine::Result<void> shot = game.Display->SaveScreenshot(folder / "popups.png");
    ASSERT_TRUE(shot.Ok()) << shot.Error();
    game.Harness.Step();
    // The cast is unchecked: it holds only while this boot draws with the OffscreenRenderer.
    auto& pixels = static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
    // Red alone tells the points apart: above 0.9 on either card, below 0.3 in the dimmed corner.
    EXPECT_GT(pixels.PixelAt(540, 960).R, 0.9f) << "the greeting card in the middle";
    EXPECT_GT(pixels.PixelAt(540, 1500).R, 0.9f) << "the missions card below it";
    EXPECT_LT(pixels.PixelAt(20, 20).R, 0.3f) << "the dimmed room around the cards";
}

}  // namespace
