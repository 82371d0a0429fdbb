#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "presentation/screens/away/AwayPopupBehaviour.h"
#include "presentation/screens/away/AwayReport.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/rocket/RocketPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "support/TextFitCheck.h"
#include "tests/presentation/screens/hud/HudFixture.h"

namespace {

using Tavlin::ItemType;

struct Shape {
    const char* Name;
    Engine::PixelSize Size;
};

// Every window shape a desktop player meets: phone-like portrait, 16:9, 16:10, ultrawide, a small
// old screen.
const Shape Shapes[] = {
    {"720x1280", {720, 1280}},   {"1080x1920", {1080, 1920}}, {"1280x720", {1280, 720}},
    {"1920x1080", {1920, 1080}}, {"1440x900", {1440, 900}},   {"2560x1080", {2560, 1080}},
    {"800x600", {800, 600}},
};

// The laboratory, the HUD, every popup and the story at each shape, drawn to build/screenshots/shapes/
// and checked as a player would look: no text cut, spilling or off the screen, none too small to read
// (14 pixels in a 720-pixel-high window, less in proportion below that; 7 % of a button's height on a
// button), and no large part of the screen left in the clear colour (a layout that does not cover
// the window).
class ShapesScreenshots : public TavlinTest::HudGame, public ::testing::WithParamInterface<Shape> {
protected:
    ShapesScreenshots() : HudGame(true, GetParam().Size) {
        game.Display->ClearColor = Engine::Color::FromHex(0xff00ff);
    }

    static float MinimumText(Engine::PixelSize size) {
        return 14.0f * std::min(1.0f, static_cast<float>(std::min(size.Width, size.Height)) / 720.0f);
    }

    // Share of the screen, sampled on a grid, left in the clear colour (set to a colour no art uses).
    double ClearShare() {
        auto& renderer = static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer());
        const Engine::PixelSize size = renderer.OutputSize();
        int cleared = 0;
        int all = 0;
        for (int y = 2; y < size.Height; y += 8) {
            for (int x = 2; x < size.Width; x += 8) {
                const Engine::Color c = renderer.PixelAt(x, y);
                cleared += c.R > 0.9f && c.G < 0.1f && c.B > 0.9f ? 1 : 0;
                ++all;
            }
        }
        return static_cast<double>(cleared) / std::max(1, all);
    }

    void Shoot(const std::string& step, bool scrolled = false) {
        SCOPED_TRACE(step);
        const std::filesystem::path folder = std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "shapes";
        std::filesystem::create_directories(folder);
        const Engine::Result<void> shot =
            game.Harness.Screenshot(folder / (step + "-" + GetParam().Name + ".png"));
        ASSERT_TRUE(shot.Ok()) << shot.Error();
        TavlinTest::TextFitCheck::Options options;
        options.AllowMaskClipping = scrolled;
        const auto faults = TavlinTest::TextFitCheck::Faults(*game.Display, options);
        EXPECT_TRUE(faults.empty()) << step << ":\n" << TavlinTest::TextFitCheck::Describe(faults);
        const auto small = TavlinTest::TextFitCheck::SmallText(*game.Display, MinimumText(GetParam().Size));
        EXPECT_TRUE(small.empty()) << step << ":\n" << TavlinTest::TextFitCheck::Describe(small);
        EXPECT_LT(ClearShare(), 0.05) << step << ": the clear colour shows over a large part of the screen";
    }

    // A landscape window lays a card out wider than tall, and larger than the phone's card drawn there
    // (at least a third of the window's width).
    void ExpectLandscapeCard(const Engine::SceneObject& card, const std::string& step) {
        const Engine::PixelSize size = GetParam().Size;
        if (size.Width <= size.Height)
            return;
        for (const Engine::VisibleUiObject& visible : game.Harness.Probe().VisibleUi()) {
            if (visible.Object.Get() != &card)
                continue;
            EXPECT_GT(visible.PixelRect.Width, visible.PixelRect.Height) << step;
            EXPECT_GT(visible.PixelRect.Width, size.Width / 3.0f) << step;
            return;
        }
        ADD_FAILURE() << step << ": " << card.Path() << " is not drawn";
    }

    Tavlin::DogsPopupBehaviour& Dogs() {
        return static_cast<Tavlin::DogsPopupBehaviour&>(*Stack().DogsPopup);
    }
};

TEST_P(ShapesScreenshots, TheStoryOpeningOverTheLaboratory) {
    Settle(2.2);
    Shoot("story-opening");
}

TEST_P(ShapesScreenshots, TheLaboratoryHudAndEveryPopup) {
    FinishTutorial();
    Model().AddItem(ItemType::Coins, 9876543);
    Model().AddItem(ItemType::Gems, 123456);
    Model().AddItem(ItemType::RocketParts, 40);
    Model().AddDogInstance(2, 1);
    Model().AddDogInstance(3, 1);
    Settle(2.2);
    Shoot("laboratory");

    Stack().ShowPopup(*Stack().MissionsPopup, true);
    Settle();
    Shoot("missions", true);
    Stack().HidePopup(*Stack().MissionsPopup);

    Stack().ShowPopup(Dogs(), true).SetDataFromHUD(0);
    Settle();
    Shoot("dogs");
    Stack().HidePopup(Dogs());

    Stack().ShowPopup(Dogs(), true).SetDataFromTable(1, Tavlin::ProfessionType::Engineering);
    Settle();
    Shoot("dogs-for-a-table", true);
    Stack().HidePopup(Dogs());

    Stack().ShowPopup(*Stack().ItemsPopup, true);
    Settle();
    Shoot("items", true);
    Stack().HidePopup(*Stack().ItemsPopup);

    Stack().ShowPopup(*Stack().RocketPopup, true);
    Settle();
    Shoot("rocket");
    Stack().HidePopup(*Stack().RocketPopup);

    Stack().ShowPopup(*Stack().OffersPopup, true);
    Settle();
    Shoot("shop", true);
    Model().CommandBuyOffer("offer2");
    Settle();
    Shoot("offer-rewards");
    ExpectLandscapeCard(Stack().OfferBoughtPopup->GetSceneObject(), "offer-rewards");
    while (TopPopup() != nullptr) {
        Stack().HidePopup(*TopPopup());
        Settle();
    }

    Player().SessionData.Level = 2;
    ModelContext().DevCommandLevelup();
    Settle();
    Shoot("level-up");
    ExpectLandscapeCard(Stack().LevelupPopup->GetSceneObject(), "level-up");
    Stack().HidePopup(*Stack().LevelupPopup);
    Settle();

    // "While you were away", listing two tables and a mission.
    Tavlin::AwayReport report;
    report.AwaySeconds = 2 * 3600 + 5 * 60;
    report.ReadyTableIds = {1, 2};
    report.FinishedMissionInstanceIds = {1};
    report.Lines = {"Table 1 is ready to claim", "Table 2 is ready to claim",
                    "Looking for master has finished"};
    Tavlin::AwayPopupBehaviour& away = *Stack().AwayPopup;
    away.SetData(std::move(report));
    Stack().ShowPopup(away, false);
    Settle();
    Shoot("away");
    ExpectLandscapeCard(*away.GetSceneObject().Find("Card"), "away");
    Stack().HidePopup(away);
    Settle();

    ASSERT_TRUE(game.Harness.TapWorld("Table1"));
    Settle(1.5);
    Shoot("table", true);
}

// A high-density screen (SDL's high-DPI mode: the renderer's output twice the window's size) lays the
// UI out in output pixels, so every text is rasterised at twice the pixel size of the same window at
// normal density, not drawn small and scaled up.
TEST(HighDensity, EveryTextIsDrawnAtTheOutputsPixels) {
    TavlinTest::GameBoot game({}, true, TavlinTest::GameBoot::DefaultServices(), {1280, 720});
    ASSERT_TRUE(game.Boot());
    game.Harness.AdvanceTime(2.2);
    const auto textSizes = [&](Engine::PixelSize size) {
        static_cast<Engine::OffscreenRenderer&>(game.Display->GetRenderer()).Resize(size);
        game.Harness.Step();
        Engine::UiSystem& ui = game.Display->Ui();
        ui.SetScreenSize(size);
        ui.UpdateLayout();
        std::map<std::string, float> sizes;
        for (const Engine::UiElement& element : ui.Elements()) {
            const Engine::SceneObject* object = element.Object.Get();
            const Engine::TextLabel* label = object ? object->GetComponent<Engine::TextLabel>() : nullptr;
            if (label != nullptr && object->ActiveInHierarchy() && !label->VisibleText().empty())
                sizes[object->Path() + " " + label->VisibleText()] = label->FontSize() * element.Scale;
        }
        return sizes;
    };
    const std::map<std::string, float> normal = textSizes({1280, 720});
    const std::map<std::string, float> dense = textSizes({2560, 1440});
    ASSERT_FALSE(normal.empty());
    for (const auto& [label, pixels] : normal) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(dense.contains(label));
        EXPECT_NEAR(dense.at(label), 2 * pixels, 0.01f);
        EXPECT_GE(dense.at(label), 28.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ShapesScreenshots, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string("w") + info.param.Name;
                         });

}  // namespace
