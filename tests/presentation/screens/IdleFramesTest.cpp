// A game left alone draws only what changes: with every popup open in turn, at phone size and at full
// HD, with and without a production running, the frames that carry a change other than a decorative
// loop's (the fans, a dog's idle wag) are counted. A change made every frame for nothing (content
// swinging by a thousandth of a pixel, a bar set to the same pixel) shows up as a frame per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Slider.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/lab/TableUIBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::PopupsBehaviour;

struct Shape {
    const char* Name;
    Engine::PixelSize Size;
};

struct Popup {
    const char* Name;
    bool ShowsDogs;
    // Opens it and returns it.
    std::function<Tavlin::BasePopupBehaviour&(PopupsBehaviour&)> Open;
};

// What a run of idle frames did.
struct IdleCount {
    int Frames = 0;
    // Frames with a change that is not a decorative loop's, or drawn for a reason no mark tells.
    int Driven = 0;
    // Frames drawn at all.
    int Drawn = 0;
};

class IdleFrames : public ::testing::TestWithParam<Shape> {
protected:
    IdleFrames() : game({}, false, TavlinTest::GameBoot::DefaultServices(), GetParam().Size) {}

    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
        // The start-up picture fades out and the camera's flight into the room ends.
        game.Harness.AdvanceTime(3.0);
    }
    void TearDown() override {
        PopupsBehaviour::IsPopup = false;
        PopupsBehaviour::IsTutorialPopup = false;
    }

    Tavlin::PlayerModel& Model() {
        return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    }
    PopupsBehaviour& Stack() { return *PopupsBehaviour::Singleton.Get(); }

    void StartProduction() {
        Model().CommandSetEntityForTable(1, Model().GetPlayer().SessionData.EntityInstances.front());
        Model().CommandStartTableProduction(1);
        _producing = true;
        game.Harness.AdvanceTime(1.0);
    }
    // A production lasts half a minute: one runs again before each popup.
    void KeepProducing() {
        if (!_producing)
            return;
        const Tavlin::TableInstanceData& table = Model().GetPlayer().GetTable(1);
        if (table.ProductionEnd() > game.Harness.WallClockNow() + 10.0)
            return;
        game.Harness.AdvanceTime(table.ProductionEnd() - game.Harness.WallClockNow() + 0.5);
        Model().CommandClaimProduction(1);
        Model().CommandStartTableProduction(1);
        game.Harness.AdvanceTime(0.5);
    }

    // Steps idle frames of a sixtieth of a second and counts them.
    IdleCount Count(int frames) {
        Engine::World& world = game.Harness.GetWorld();
        IdleCount count;
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t visual = world.ChangeVersion(Engine::WorldChange::Visual);
            const std::uint64_t decorative = world.DecorativeMarks();
            const std::uint64_t drawn = game.Display->FramesDrawn();
            game.Harness.Step();
            const std::uint64_t visualMarks = world.ChangeVersion(Engine::WorldChange::Visual) - visual;
            const std::uint64_t decorativeMarks = world.DecorativeMarks() - decorative;
            const bool drew = game.Display->FramesDrawn() != drawn;
            ++count.Frames;
            count.Drawn += drew ? 1 : 0;
            count.Driven += (visualMarks > decorativeMarks || (drew && visualMarks == 0)) ? 1 : 0;
        }
        return count;
    }

    // The whole pixels a running production's bar in the table popup may fall by in that time.
    int BarSteps(const Tavlin::BasePopupBehaviour& popup, double seconds) {
        if (!_producing || &popup != Stack().SetDogToTablePopup.Get())
            return 0;
        // Every production bar shown on the table popup (its information panel and the dog at work)
        // may step once for each pixel its fill grows.
        const Tavlin::TableInstanceData& table = Model().GetPlayer().GetTable(1);
        const double length = table.ProductionEnd() - table.ProductionStart;
        int steps = 0;
        for (const Engine::Slider* bar : popup.GetSceneObject().GetComponentsInChildren<Engine::Slider>()) {
            if (bar->FillRect() == nullptr)
                continue;
            const auto corners =
                bar->FillRect()->GetSceneObject().Parent()->GetRectTransform()->GetWorldCorners();
            const double trackPixels = std::fabs(corners[2].X - corners[0].X);
            steps += static_cast<int>(std::ceil(trackPixels * seconds / length)) + 1;
        }
        return steps;
    }

    static std::vector<Popup> Popups() {
        return {
            {"Dogs", true,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 auto& popup = s.ShowPopup(*s.DogsPopup, true);
                 popup.SetDataFromHUD(0);
                 return popup;
             }},
            {"Missions", false,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 return s.ShowPopup(*s.MissionsPopup, true);
             }},
            {"Rocket", false,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 return s.ShowPopup(*s.RocketPopup, true);
             }},
            {"Items", false,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 return s.ShowPopup(*s.ItemsPopup, true);
             }},
            {"Shop", false,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 return s.ShowPopup(*s.OffersPopup, true);
             }},
            {"Table", true,
             [](PopupsBehaviour& s) -> Tavlin::BasePopupBehaviour& {
                 auto& popup = s.ShowPopup(*s.SetDogToTablePopup, true);
                 popup.SetData(1, Tavlin::ProfessionType::Engineering, {});
                 return popup;
             }},
        };
    }

    // Opens each popup over the laboratory in turn, lets its opening animation end and counts three
    // seconds of idle frames; a visible countdown may change once a second.
    void CheckEveryPopup(const char* state) {
        constexpr int Frames = 180;
        constexpr int CountdownTicks = 4;  // three seconds cross at most four whole seconds
        for (const Popup& popup : Popups()) {
            SCOPED_TRACE(std::string(popup.Name) + " popup, " + state + ", " + GetParam().Name);
            KeepProducing();
            Tavlin::BasePopupBehaviour& shown = popup.Open(Stack());
            game.Harness.AdvanceTime(1.5);
            const IdleCount count = Count(Frames);
            const int allowed = CountdownTicks + BarSteps(shown, Frames / 60.0);
            EXPECT_LE(count.Driven, allowed) << count.Drawn << " of " << count.Frames << " frames drawn";
            // Only the dogs' idle loops may draw more (the laboratory's decoration holds still below).
            if (!popup.ShowsDogs) {
                EXPECT_LE(count.Drawn, allowed);
            }
            Stack().HidePopup(shown);
            game.Harness.AdvanceTime(1.0);
        }
        KeepProducing();
        SCOPED_TRACE(std::string("laboratory, ") + state + ", " + GetParam().Name);
        const IdleCount count = Count(Frames);
        EXPECT_LE(count.Driven, CountdownTicks) << count.Drawn << " of " << count.Frames << " frames drawn";
    }

    TavlinTest::GameBoot game;
    bool _producing = false;
};

TEST_P(IdleFrames, EveryPopupLeftAloneChangesNothingButItsCountdown) {
    CheckEveryPopup("nothing running");
}

TEST_P(IdleFrames, EveryPopupOverARunningProductionChangesNothingButItsCountdown) {
    StartProduction();
    CheckEveryPopup("a production running");
}

INSTANTIATE_TEST_SUITE_P(Shapes, IdleFrames,
                         ::testing::Values(Shape{"720x1280", {720, 1280}}, Shape{"1080x1920", {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
