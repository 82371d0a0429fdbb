#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "support/GameBoot.h"

namespace {

using Tavlin::PlayerModel;
using Tavlin::TutorialControl;
using Tavlin::TutorialScreenRules;
using Tavlin::TutorialStepRules;
using P = PlayerModel;

// A step of the model without a row would leave every screen deaf to it.
TEST(TutorialScreenRules, OneRowPerStepOfTheModelInItsOrder) {
    const std::vector<std::string_view> modelSteps = {
        P::TutorialStepIntro,
        P::TutorialStepProduction1,
        P::TutorialStepProduction2,
        P::TutorialStepProduction3,
        P::TutorialStepProduction4,
        P::TutorialStepProduction5,
        P::TutorialStepProduction6,
        P::TutorialStepProductionFinished,
        P::TutorialStepProductionFinishedText,
        P::TutorialStepMissonHUDIcon,
        P::TutorialStepMissonPopup1,
        P::TutorialStepMissonPopup2,
        P::TutorialStepMissonPopup3,
        P::TutorialStepMissonPopup4,
        P::TutorialStepMissonPopup5,
        P::TutorialStepMissonFinished,
        P::TutorialStepMissonRocket1,
        P::TutorialStepMissonRocket2,
    };
    std::vector<std::string_view> rows;
    for (const TutorialStepRules& rules : TutorialScreenRules::Steps())
        rows.push_back(rules.Step);
    EXPECT_EQ(rows, modelSteps);
}

// A screen activates the step after the one it completes: a wrong name there would skip steps or go
// back.
TEST(TutorialScreenRules, EveryStepAScreenActivatesIsTheNextRow) {
    const std::vector<TutorialStepRules>& steps = TutorialScreenRules::Steps();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(steps[index].Step);
        EXPECT_FALSE(steps[index].CompletedBy.empty()) << "every step is completed by something";
        for (const Tavlin::TutorialCompletion& completion : steps[index].CompletedBy) {
            if (completion.Next.empty())
                continue;
            ASSERT_LT(index + 1, steps.size());
            EXPECT_EQ(completion.Next, steps[index + 1].Step);
        }
    }
}

// Walks the tutorial as the screens see it: a control the rules bring with a step shows from then on
// (a missions or rocket button hidden again would strand the player), the mask shows at its step
// alone, and the tables ignore taps through the missions chapter and the wait for its rewards.
TEST(TutorialScreenRules, ControlsAndTablesThroughTheTutorial) {
    std::map<TutorialControl, int> revealedAt;
    const std::vector<TutorialStepRules>& steps = TutorialScreenRules::Steps();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        for (const TutorialControl control : steps[index].Reveals) {
            EXPECT_FALSE(revealedAt.contains(control)) << "one step brings a control";
            revealedAt[control] = static_cast<int>(index);
        }
    }
    ASSERT_EQ(revealedAt.size(), 3u);

    // From the missions button to the sped-up mission the only dog belongs to the missions screen.
    const std::vector<std::string_view> missionSteps = {
        P::TutorialStepMissonHUDIcon, P::TutorialStepMissonPopup1, P::TutorialStepMissonPopup2,
        P::TutorialStepMissonPopup3,  P::TutorialStepMissonPopup4, P::TutorialStepMissonPopup5};

    TavlinTest::GameBoot game;
    ASSERT_TRUE(game.Boot());
    PlayerModel& model = Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const TutorialStepRules& rules = steps[index];
        SCOPED_TRACE(rules.Step);
        model.CommandTutorialStepActivate(std::string(rules.Step));
        ASSERT_EQ(model.GetCurrentTutorialStep(), std::string(rules.Step));
        for (const auto& [control, at] : revealedAt)
            EXPECT_EQ(TutorialScreenRules::Shows(model, control), static_cast<int>(index) >= at);
        EXPECT_EQ(TutorialScreenRules::Shows(model, TutorialControl::HudMask),
                  rules.Step == P::TutorialStepMissonHUDIcon);
        const bool missionsChapter = std::ranges::find(missionSteps, rules.Step) != missionSteps.end();
        EXPECT_EQ(TutorialScreenRules::Allows(model, TutorialControl::FirstTable), !missionsChapter);
        EXPECT_FALSE(TutorialScreenRules::Allows(model, TutorialControl::OtherTables));
        EXPECT_FALSE(TutorialScreenRules::Shows(model, TutorialControl::NextStepHint));
        EXPECT_FALSE(TutorialScreenRules::Shows(model, TutorialControl::AwayReport));

        if (rules.Step == P::TutorialStepMissonPopup5) {
            // The sped-up mission's rewards wait to be collected, with no step current.
            model.CommmandTutorialStepDone(std::string(rules.Step));
            ASSERT_EQ(model.GetCurrentTutorialStep(), std::string());
            EXPECT_EQ(TutorialScreenRules::Now(model), &rules);
            EXPECT_FALSE(TutorialScreenRules::Allows(model, TutorialControl::FirstTable)) << "in the wait";
        }
    }
    model.CommmandTutorialStepDone(std::string(P::TutorialStepMissonRocket2));
    ASSERT_FALSE(model.GetCurrentTutorialStep().has_value()) << "the tutorial is over";
    EXPECT_EQ(TutorialScreenRules::Now(model), nullptr);
    for (const auto& [control, at] : revealedAt)
        EXPECT_TRUE(TutorialScreenRules::Shows(model, control));
    EXPECT_FALSE(TutorialScreenRules::Shows(model, TutorialControl::HudMask));
    EXPECT_TRUE(TutorialScreenRules::Allows(model, TutorialControl::FirstTable));
    EXPECT_TRUE(TutorialScreenRules::Allows(model, TutorialControl::OtherTables));
    EXPECT_TRUE(TutorialScreenRules::Shows(model, TutorialControl::NextStepHint));
    EXPECT_TRUE(TutorialScreenRules::Shows(model, TutorialControl::AwayReport));
}

}  // namespace
