/*
 * Checks the arrows that point the player at controls during the tutorial. An arrow shows and
 * pulses according to the tutorial's current step, and it can also keep a control hidden until
 * that step comes. The fixture boots a game at the intro and hangs an arrow on a control it
 * builds; the tests then move the tutorial with model commands and read the visibility and scale.
 * Further tests cover the lookup of targets by path, a start with the tutorial already finished,
 * and the game's own missions and rocket buttons.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuilder.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/tutorial/TutorialArrowAnimationBehaviour.h"
#include "scenes/tutorial/TutorialArrowPlacement.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"

namespace {

using Tavlin::PlayerModel;
using Tavlin::TutorialArrowAnimationBehaviour;
using Tavlin::TutorialArrowPlace;
using Tavlin::TutorialArrowPlacementBehaviour;

// A game at the intro with a control of its own carrying an arrow of one step, the control kept
// hidden until that step.
class TutorialArrow : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a game that did not boot.
    void SetUp() override { ASSERT_TRUE(game.Boot()); }
    PlayerModel& Model() {
        return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    }
    // Builds a control on the canvas and hangs the arrow under it. With controlled set, the same
    // control is both the arrow's parent and the object it hides, so a hidden control takes the
    // arrow out of sight with it.
    TutorialArrowAnimationBehaviour& AddArrow(const TutorialArrowPlace& place, bool controlled) {
        Engine::SceneObject& canvas = game.Harness.Get("/ManagementCanvas");
        Engine::SceneObject& control = Engine::UiBuilder::Rectangle(
            canvas, "TestControl", Engine::RectPlacement::At({0.5f, 0.5f}, {300, 120}));
        auto& arrow = TutorialArrowPlacementBehaviour::AddArrow(control, place);
        // Has to be set before the frame below, in which the arrow first applies its step to the
        // control.
        if (controlled)
            arrow.ControlVisibility = control;
        game.Harness.Step();  // it sets itself up before its first frame
        return arrow;
    }
    // Asks for the whole chain of parents, so an active arrow under a hidden control counts as not
    // shown.
    bool Shown(const TutorialArrowAnimationBehaviour& arrow) {
        return arrow.GetSceneObject().ActiveInHierarchy();
    }
    float Scale(const TutorialArrowAnimationBehaviour& arrow) {
        return arrow.Image->GetTransform().LocalScale().X;
    }

    TavlinTest::GameBoot game;
};

TEST_F(TutorialArrow, AheadHiddenWithItsControlThenPulsingThenHiddenWithTheControlKept) {
    auto& arrow = AddArrow({PlayerModel::TutorialStepProduction2, "", false}, true);
    Engine::SceneObject& control = *arrow.GetSceneObject().Parent();
    // The arrow's own flag is checked here, because the hidden parent would make Shown false
    // whatever the arrow did.
    EXPECT_FALSE(arrow.GetSceneObject().ActiveSelf()) << "its step lies ahead";
    EXPECT_FALSE(control.ActiveSelf()) << "the control waits for its step";

    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction2));
    EXPECT_TRUE(control.ActiveSelf());
    EXPECT_TRUE(Shown(arrow));
    EXPECT_TRUE(arrow.IsPulsing());
    // Half a second in frames of a sixtieth: the pulse is on its way up, clearly above its resting
    // size but short of the full one.
    game.Harness.RunFor(0.5, 1.0 / 60.0);
    const float half = Scale(arrow);
    EXPECT_GT(half, 1.2f);
    EXPECT_LT(half, 2.0f);
    // Now 1.05 seconds in, just past the turning point at one second, so the scale is still close
    // to its largest.
    game.Harness.RunFor(0.55, 1.0 / 60.0);
    EXPECT_GT(Scale(arrow), 1.9f) << "one second to full size";
    game.Harness.RunFor(0.5, 1.0 / 60.0);
    EXPECT_LT(Scale(arrow), 1.9f) << "then back again (yoyo)";
    // The runs add up to 0.5 + 0.55 + 0.5 + 0.42 = 1.97 seconds, just before the two-second cycle
    // closes.
    game.Harness.RunFor(0.42, 1.0 / 60.0);
    EXPECT_LT(Scale(arrow), 1.1f) << "back to its size after two seconds";

    // At 2.27 seconds the next cycle is under way. A pulse that went on after the step is done
    // would therefore change the scale during the half second that follows.
    game.Harness.RunFor(0.3, 1.0 / 60.0);
    Model().CommmandTutorialStepDone(std::string(PlayerModel::TutorialStepProduction2));
    const float stoppedAt = Scale(arrow);
    EXPECT_FALSE(Shown(arrow));
    EXPECT_FALSE(arrow.IsPulsing());
    EXPECT_TRUE(control.ActiveSelf()) << "the control stays shown";
    game.Harness.RunFor(0.5);
    EXPECT_FLOAT_EQ(Scale(arrow), stoppedAt) << "the pulse stops where it stood";
}

TEST_F(TutorialArrow, RefreshByStepState) {
    // The game is at the intro: production 1 lies ahead, the intro is current.
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction1));
    // One row for each state of a step: done, current, still ahead, and no step at all. A step
    // still ahead hides both arrow and control, while an arrow without a step stays hidden but
    // leaves its control shown.
    const struct {
        std::string_view Step;
        bool ArrowShown;
        bool ControlShown;
    } cases[] = {
        {PlayerModel::TutorialStepIntro, false, true},  // done: the control keeps the state it had (shown)
        {PlayerModel::TutorialStepProduction1, true, true},
        {PlayerModel::TutorialStepProduction3, false, false},
        {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        // Each round adds a further TestControl beside the earlier ones, so the checks go through
        // the returned arrow and its parent, not through a path.
        auto& arrow = AddArrow({c.Step, "", false}, true);
        EXPECT_EQ(arrow.GetSceneObject().ActiveSelf(), c.ArrowShown);
        EXPECT_EQ(arrow.GetSceneObject().Parent()->ActiveSelf(), c.ControlShown);
        EXPECT_EQ(arrow.IsPulsing(), c.ArrowShown);
    }
}

TEST_F(TutorialArrow, AGapArrowPointsAfterItsStepUntilTheNextComes) {
    // The fourth value marks the gap arrow, which stays on after its step is done. It has no
    // control to hide, so the arrow's visibility is the whole result.
    auto& arrow = AddArrow({PlayerModel::TutorialStepMissonPopup5, "", false, true}, false);
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonPopup5));
    EXPECT_TRUE(Shown(arrow));
    // Done without activating a successor leaves the tutorial between two steps, which is the gap
    // under test.
    Model().CommmandTutorialStepDone(std::string(PlayerModel::TutorialStepMissonPopup5));
    EXPECT_TRUE(Shown(arrow)) << "no step is current: the arrow still points";
    EXPECT_TRUE(arrow.IsPulsing());
    // The next step closes the gap, and the arrow goes without a frame being run.
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonFinished));
    EXPECT_FALSE(Shown(arrow));
}

TEST_F(TutorialArrow, DumpNamesStepAndTarget) {
    Model().CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepProduction1));
    auto& arrow = AddArrow({PlayerModel::TutorialStepProduction1, "", false}, false);
    nlohmann::ordered_json entry;
    arrow.AddDumpFields(entry);
    EXPECT_EQ(entry["arrow"], "TutorialStepProduction1");
    EXPECT_EQ(entry["target"], "/ManagementCanvas/TestControl");
    EXPECT_EQ(entry["world"], false);
    bool listed = false;
    for (const auto& shown : game.Harness.Probe().UiJson()) {
        // Entries without an arrow field yield the empty default and are passed over.
        if (shown.value("arrow", "") == "TutorialStepProduction1")
            listed = shown["target"] == "/ManagementCanvas/TestControl";
    }
    EXPECT_TRUE(listed) << "the ui dump carries the arrow's fields";
}

TEST_F(TutorialArrow, TargetPathsReachIntoRowsAndEmbeddedScreens) {
    Engine::SceneObject& canvas = game.Harness.Get("/ManagementCanvas");
    Engine::SceneObject& list =
        Engine::UiBuilder::Rectangle(canvas, "List", Engine::RectPlacement::Stretch());
    // The first row holds its button directly and the second one inside a cell, so a double slash
    // has to match at differing depths.
    Engine::SceneObject& gone = Engine::UiBuilder::Rectangle(list, "Row", Engine::RectPlacement::Stretch());
    Engine::UiBuilder::Rectangle(gone, "Button", Engine::RectPlacement::Stretch());
    Engine::SceneObject& row = Engine::UiBuilder::Rectangle(list, "Row", Engine::RectPlacement::Stretch());
    Engine::SceneObject& cell = Engine::UiBuilder::Rectangle(row, "Cell", Engine::RectPlacement::Stretch());
    Engine::SceneObject& button =
        Engine::UiBuilder::Rectangle(cell, "Button", Engine::RectPlacement::Stretch());
    // No frame runs between this and the lookups. The destroyed row comes first in the list, so a
    // search that did not pass over it would return its button instead of the second row's.
    game.Harness.GetWorld().Destroy(gone);
    Engine::World& world = game.Harness.GetWorld();
    EXPECT_EQ(TutorialArrowPlacementBehaviour::FindTarget(world, "/ManagementCanvas/List//Button"), &button)
        << "a row on its way out is passed over";
    // Two gaps in one path: the search must also skip the dying row while matching the middle
    // part.
    EXPECT_EQ(TutorialArrowPlacementBehaviour::FindTarget(world, "/ManagementCanvas//Row//Button"), &button);
    EXPECT_EQ(TutorialArrowPlacementBehaviour::FindTarget(world, "/ManagementCanvas/List"), &list);
    // A missing last part and a missing root both give null.
    EXPECT_EQ(TutorialArrowPlacementBehaviour::FindTarget(world, "/ManagementCanvas//Missing"), nullptr);
    EXPECT_EQ(TutorialArrowPlacementBehaviour::FindTarget(world, "/Nowhere//Button"), nullptr);
}

TEST(TutorialArrowsAtStart, FinishedTutorialHidesEveryArrowAndShowsItsControl) {
    TavlinTest::TemporaryFolder folder;
    // The saved player must lie in the folder before the game is created on it. The folder is
    // declared first and so outlives the game.
    ASSERT_TRUE(TavlinTest::GameBoot::LeavePlayerPastTheTutorial(folder.Path()));
    TavlinTest::GameBoot game(folder.Path());
    ASSERT_TRUE(game.Boot());
    Engine::SceneObject& canvas = game.Harness.Get("/ManagementCanvas");
    Engine::SceneObject& control = Engine::UiBuilder::Rectangle(
        canvas, "TestControl", Engine::RectPlacement::At({0.5f, 0.5f}, {300, 120}));
    // Hidden by hand, so that finding it shown at the end proves the arrow did it.
    control.SetActive(false);
    // The arrow hangs on a separate, visible holder; under the hidden control it would not be
    // active in the hierarchy when its first frame comes.
    Engine::SceneObject& holder =
        Engine::UiBuilder::Rectangle(canvas, "Holder", Engine::RectPlacement::At({0.5f, 0.5f}, {300, 120}));
    auto& arrow = TutorialArrowPlacementBehaviour::AddArrow(
        holder, {PlayerModel::TutorialStepMissonHUDIcon, "", false});
    arrow.ControlVisibility = control;
    game.Harness.Step(2);
    EXPECT_FALSE(arrow.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(control.ActiveSelf());
}

}  // namespace

namespace {

// The game's own arrows keep the missions and rocket buttons (with their captions) hidden until their
// steps, from the first drawn frame; the developer's skip, which raises no step event, shows them too.
TEST(TutorialArrowsInTheGame, TheMissionsAndRocketButtonsWaitForTheirSteps) {
    const std::string buttons = "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/";
    // Each round boots its own game, so the skipped run does not start from the steps played in
    // the other one.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played");
        TavlinTest::GameBoot game;
        ASSERT_TRUE(game.Boot());
        game.Harness.Step();
        // A path that finds nothing also counts as not shown. The later checks for true prove that
        // the paths for both buttons and the caption do exist.
        const auto shown = [&](const std::string& name) {
            const Engine::SceneObject* object = game.Harness.Find(buttons + name);
            return object != nullptr && object->ActiveInHierarchy();
        };
        EXPECT_TRUE(shown("DogsButton"));
        EXPECT_FALSE(shown("MissionsButton"));
        EXPECT_FALSE(shown("MissionsButton/MissionsButtonCaption"));
        EXPECT_FALSE(shown("RocketButton"));
        PlayerModel& model = Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
        if (skip) {
            Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
            game.Harness.Step(2);
            EXPECT_TRUE(shown("MissionsButton"));
            EXPECT_TRUE(shown("RocketButton"));
            continue;
        }
        model.CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonHUDIcon));
        game.Harness.Step();
        EXPECT_TRUE(shown("MissionsButton")) << "its step has come";
        EXPECT_TRUE(shown("MissionsButton/MissionsButtonCaption"));
        EXPECT_FALSE(shown("RocketButton"));
        // Activating these steps in turn makes the missions button's own step a past one, so the
        // check below covers a button whose arrow is done.
        model.CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonPopup1));
        model.CommandTutorialStepActivate(std::string(PlayerModel::TutorialStepMissonRocket1));
        game.Harness.Step();
        EXPECT_TRUE(shown("MissionsButton")) << "it stays shown";
        EXPECT_TRUE(shown("RocketButton"));
    }
}

}  // namespace
