// The laboratory drawn by a retained renderer, at the window's default size: frames in which only the
// fans turn (or the dogs wag, or a table produces) are drawn again in part, and each shows exactly what
// drawing it whole shows - also after what must make a frame drawn whole: the camera panned, a popup
// opened, the screen resized. (Where OpenGL rasterises on the processor the game's window draws the
// same way, with SDL's software renderer.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/InputDriver.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::PopupsBehaviour;

class RetainedLaboratory : public ::testing::Test {
protected:
    RetainedLaboratory()
        : game({}, true, TavlinTest::GameBoot::DefaultServices(), Engine::PixelSize{720, 1280}) {}

    void SetUp() override {
        Renderer().SetRetained(true);
        ASSERT_TRUE(game.Boot());
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
        game.Harness.AdvanceTime(3.0);  // the start-up picture fades and the camera's flight ends
    }
    void TearDown() override {
        PopupsBehaviour::IsPopup = false;
        PopupsBehaviour::IsTutorialPopup = false;
    }

    Engine::OffscreenRenderer& Renderer() {
        return static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
    }
    std::int64_t ScreenPixels() {
        const Engine::PixelSize size = Renderer().OutputSize();
        return std::int64_t{size.Width} * size.Height;
    }
    std::vector<Engine::Color> Picture() {
        const Engine::PixelSize size = Renderer().OutputSize();
        std::vector<Engine::Color> pixels;
        pixels.reserve(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height));
        for (int y = 0; y < size.Height; ++y) {
            for (int x = 0; x < size.Width; ++x)
                pixels.push_back(Renderer().PixelAt(x, y));
        }
        return pixels;
    }

    // Steps to the next frame drawn; returns the share of the screen it drew again.
    double StepADrawnFrame() {
        const std::uint64_t drawn = game.Display->FramesDrawn();
        for (int frame = 0; frame < 30 && game.Display->FramesDrawn() == drawn; ++frame)
            game.Harness.Step();
        EXPECT_GT(game.Display->FramesDrawn(), drawn) << "nothing moved";
        return static_cast<double>(Renderer().LastRedrawnPixels()) / static_cast<double>(ScreenPixels());
    }

    // The frame just drawn, and the same frame drawn whole, pixel by pixel.
    void ExpectTheFrameMatchesItsWholeDrawing() {
        const std::vector<Engine::Color> kept = Picture();
        Renderer().ForgetKeptPicture();
        game.Display->RenderFrame();
        ASSERT_EQ(Renderer().LastRedrawnPixels(), ScreenPixels());
        const std::vector<Engine::Color> whole = Picture();
        ASSERT_EQ(kept.size(), whole.size());
        int differing = 0;
        for (std::size_t i = 0; i < kept.size(); ++i)
            differing += kept[i] == whole[i] ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }

    // A few idle frames: each drawn again in a small part, each as drawing it whole shows it.
    void ExpectIdleFramesDrawnInPart(double largestShare) {
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("idle frame " + std::to_string(frame));
            const double share = StepADrawnFrame();
            EXPECT_GT(share, 0.0);
            EXPECT_LT(share, largestShare);
            ExpectTheFrameMatchesItsWholeDrawing();
        }
    }

    TavlinTest::GameBoot game;
};

TEST_F(RetainedLaboratory, TurningFansAreDrawnAgainInPartAsTheWholeFrameShowsThem) {
    // The first frame after the camera's flight may still be whole; from then on only the fans move.
    StepADrawnFrame();
    ExpectIdleFramesDrawnInPart(0.15);
}

TEST_F(RetainedLaboratory, APanAPopupAndANewSizeAreDrawnWholeAndPartsMatchAfterThem) {
    StepADrawnFrame();
    {
        SCOPED_TRACE("the camera panned");
        game.Harness.Input().Drag({300, 800}, {540, 800}, 8);
        EXPECT_EQ(Renderer().LastRedrawnPixels(), ScreenPixels()) << "the room moved under the camera";
        game.Harness.AdvanceTime(2.0);  // the camera comes to rest
        StepADrawnFrame();
        ExpectIdleFramesDrawnInPart(0.15);
    }
    {
        SCOPED_TRACE("the Dogs popup opened");
        PopupsBehaviour& stack = *PopupsBehaviour::Singleton.Get();
        stack.ShowPopup(*stack.DogsPopup, true).SetDataFromHUD(0);
        EXPECT_DOUBLE_EQ(StepADrawnFrame(), 1.0) << "the popup's opening covers the screen";
        game.Harness.AdvanceTime(2.0);  // it is open; its dogs wag
        StepADrawnFrame();
        ExpectIdleFramesDrawnInPart(0.3);
    }
    {
        SCOPED_TRACE("the screen grew");
        Renderer().Resize({1080, 1920});
        EXPECT_DOUBLE_EQ(StepADrawnFrame(), 1.0);
        game.Harness.AdvanceTime(1.0);
        StepADrawnFrame();
        ExpectIdleFramesDrawnInPart(0.3);
    }
}

// A table producing: its dog works (its parts swing), the badge's gear turns, the countdown ticks each
// second and the HUD's hint ring pulses, all drawn again in part over the still room.
TEST_F(RetainedLaboratory, AProducingTableIsDrawnAgainInPartAsTheWholeFrameShowsIt) {
    Tavlin::PlayerModel& model =
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    model.CommandSetEntityForTable(1, model.GetPlayer().SessionData.EntityInstances.front());
    model.CommandStartTableProduction(1);
    game.Harness.AdvanceTime(1.0);
    StepADrawnFrame();
    ExpectIdleFramesDrawnInPart(0.3);
    for (int tick = 0; tick < 2; ++tick) {
        SCOPED_TRACE(std::to_string(tick + 1) + " s later");
        game.Harness.AdvanceTime(1.0);
        const double share = StepADrawnFrame();
        EXPECT_LT(share, 0.3);
        ExpectTheFrameMatchesItsWholeDrawing();
    }
}

}  // namespace
