#include "presentation/screens/tutorial/TutorialScreenRules.h"

#include <algorithm>
#include <string>

#include "model/PlayerModel.h"

namespace Tavlin {

const std::vector<TutorialStepRules>& TutorialScreenRules::Steps() {
    using P = PlayerModel;
    using A = TutorialAction;
    using C = TutorialControl;
    using S = TutorialStory;
    constexpr bool Back = true;
    // Each row: the story it plays, what completes it (and the step the screen activates then), what the
    // laboratory and the HUD do, which controls it brings, and its arrows (its own control first, then the
    // ways back to it). The missions chapter keeps the only dog in the missions screen: taken back to a
    // table from there, the mission could not be started, so the tables ignore taps until its rewards
    // are collected.
    static const std::vector<TutorialStepRules> steps = {
        {.Step = P::TutorialStepIntro,
         .Story = S::Intro,
         .CompletedBy = {{A::CloseStory, P::TutorialStepProduction1}}},
        {.Step = P::TutorialStepProduction1,
         .CompletedBy = {{A::TapFirstTable, P::TutorialStepProduction2}},
         .Arrows = {{C::FirstTable}}},
        {.Step = P::TutorialStepProduction2,
         .CompletedBy = {{A::AssignDogToTable, P::TutorialStepProduction3}},
         .Arrows = {{C::AssignToTableButton}, {C::FirstTable, Back}}},
        {.Step = P::TutorialStepProduction3,
         .CompletedBy = {{A::StartProduction, P::TutorialStepProduction4}},
         .Arrows = {{C::StartProductionButton}, {C::FirstTable, Back}}},
        {.Step = P::TutorialStepProduction4,
         .CompletedBy = {{A::OpenTableSpeedup, P::TutorialStepProduction5}},
         .Arrows = {{C::TableSpeedupButton}, {C::FirstTable, Back}}},
        {.Step = P::TutorialStepProduction5,
         .CompletedBy = {{A::SpeedUpTable, P::TutorialStepProduction6}},
         .Arrows = {{C::TableSpeedupGems}, {C::FirstTable, Back}}},
        // The claim rule goes on to the story.
        {.Step = P::TutorialStepProduction6,
         .CompletedBy = {{A::ClaimProduction, {}}},
         .Arrows = {{C::ClaimProductionButton}, {C::FirstTable, Back}}},
        // The model chains the next two steps itself.
        {.Step = P::TutorialStepProductionFinished,
         .Story = S::Narrator,
         .CompletedBy = {{A::CloseStory, {}}}},
        {.Step = P::TutorialStepProductionFinishedText,
         .Story = S::FirstDog,
         .CompletedBy = {{A::CloseStory, {}}},
         .DoneClosesTablePopup = true},
        // The missions button waits for this step: a new player who opened the missions early could send
        // the only dog away and lose the production chapter.
        {.Step = P::TutorialStepMissonHUDIcon,
         .CompletedBy = {{A::OpenMissions, P::TutorialStepMissonPopup1}},
         .TablesIgnoreTaps = true,
         .HudMask = true,
         .Reveals = {C::MissionsButton},
         .Arrows = {{C::MissionsButton}}},
        {.Step = P::TutorialStepMissonPopup1,
         .CompletedBy = {{A::TapMissionSlot, P::TutorialStepMissonPopup2}},
         .TablesIgnoreTaps = true,
         .Arrows = {{C::MissionSlot}, {C::MissionsButton, Back}}},
        {.Step = P::TutorialStepMissonPopup2,
         .CompletedBy = {{A::AssignDogToMission, P::TutorialStepMissonPopup3}},
         .TablesIgnoreTaps = true,
         .Arrows = {{C::AssignToMissionButton}, {C::MissionSlot, Back}, {C::MissionsButton, Back}}},
        // A mission skipped after a video completes the step too, and activates nothing.
        {.Step = P::TutorialStepMissonPopup3,
         .CompletedBy = {{A::StartMission, P::TutorialStepMissonPopup4}, {A::SkipMission, {}}},
         .TablesIgnoreTaps = true,
         .Arrows = {{C::StartMissionButton}, {C::MissionsButton, Back}}},
        {.Step = P::TutorialStepMissonPopup4,
         .CompletedBy = {{A::OpenMissionSpeedup, P::TutorialStepMissonPopup5}},
         .TablesIgnoreTaps = true,
         .Arrows = {{C::SpeedupMissionButton}, {C::MissionsButton, Back}}},
        // Then no step is current until the mission's rewards are collected; the claim rule activates the
        // next step.
        {.Step = P::TutorialStepMissonPopup5,
         .CompletedBy = {{A::SpeedUpMission, {}}},
         .TablesIgnoreTaps = true,
         .Arrows = {{C::MissionSpeedupGems},
                    {.Target = C::CollectRewardsButton, .AlsoWhileWaiting = true},
                    {C::MissionsButton, Back},
                    {.Target = C::MissionsButton, .WayBack = true, .AlsoWhileWaiting = true}},
         .WaitsAfter = true},
        // The mission's rewards (and the level-up they bring) are claimed before this story plays; a
        // reward popup may still stand between the story and the rocket button. Skipping is taught last.
        {.Step = P::TutorialStepMissonFinished,
         .Story = S::BothDogs,
         .CompletedBy = {{A::CloseStory, P::TutorialStepMissonRocket1}},
         .Reveals = {C::SkipMissionButton},
         .Arrows = {{C::MissionRewardsClaim}, {C::LevelupClaim}},
         .DoneClosesTablePopup = true},
        {.Step = P::TutorialStepMissonRocket1,
         .CompletedBy = {{A::ShowRocket, P::TutorialStepMissonRocket2}},
         .Reveals = {C::RocketButton},
         .Arrows = {{C::RocketButton}, {C::MissionRewardsClaim}, {C::LevelupClaim}}},
        // The last step: completing it ends the tutorial.
        {.Step = P::TutorialStepMissonRocket2,
         .CompletedBy = {{A::BuildRocket, {}}},
         .Arrows = {{C::BuildRocketButton}, {C::RocketButton, Back}}},
    };
    return steps;
}

const TutorialStepRules* TutorialScreenRules::Find(std::string_view step) {
    const std::vector<TutorialStepRules>& steps = Steps();
    const auto found = std::ranges::find(steps, step, &TutorialStepRules::Step);
    return found != steps.end() ? &*found : nullptr;
}

const TutorialStepRules* TutorialScreenRules::Now(const PlayerModel& model) {
    const std::optional<std::string> current = model.GetCurrentTutorialStep();
    if (!current)
        return nullptr;
    if (!current->empty())
        return Find(*current);
    const std::vector<TutorialStepRules>& steps = Steps();
    for (std::size_t index = 0; index + 1 < steps.size(); ++index) {
        if (steps[index].WaitsAfter && model.IsTutorialStepDoneOrCurrent(steps[index].Step) &&
            !model.IsTutorialStepDoneOrCurrent(steps[index + 1].Step))
            return &steps[index];
    }
    return nullptr;
}

std::string_view TutorialScreenRules::RevealStep(TutorialControl control) {
    for (const TutorialStepRules& rules : Steps()) {
        if (std::ranges::find(rules.Reveals, control) != rules.Reveals.end())
            return rules.Step;
    }
    return {};
}

bool TutorialScreenRules::Shows(const PlayerModel& model, TutorialControl control) {
    const std::optional<std::string> current = model.GetCurrentTutorialStep();
    const bool finished = !current.has_value();
    switch (control) {
        case TutorialControl::HudMask: {
            const TutorialStepRules* rules = finished ? nullptr : Find(*current);
            return rules != nullptr && rules->HudMask;
        }
        case TutorialControl::NextStepHint:
        case TutorialControl::AwayReport:
            return finished;
        default:
            break;
    }
    const std::string_view reveal = RevealStep(control);
    return finished || reveal.empty() || model.IsTutorialStepDoneOrCurrent(reveal);
}

bool TutorialScreenRules::Allows(const PlayerModel& model, TutorialControl control) {
    const bool finished = !model.GetCurrentTutorialStep().has_value();
    switch (control) {
        case TutorialControl::FirstTable: {
            const TutorialStepRules* rules = Now(model);
            return finished || rules == nullptr || !rules->TablesIgnoreTaps;
        }
        case TutorialControl::OtherTables:
            return finished;
        default:
            return true;
    }
}

bool TutorialScreenRules::Complete(PlayerModel& model, TutorialAction action) {
    const std::optional<std::string> current = model.GetCurrentTutorialStep();
    const TutorialStepRules* rules = current ? Find(*current) : nullptr;
    if (rules == nullptr)
        return false;
    const auto completion = std::ranges::find(rules->CompletedBy, action, &TutorialCompletion::Action);
    if (completion == rules->CompletedBy.end())
        return false;
    model.CommmandTutorialStepDone(std::string(rules->Step));
    if (!completion->Next.empty())
        model.CommandTutorialStepActivate(std::string(completion->Next));
    return true;
}

TutorialStory TutorialScreenRules::StoryOf(std::string_view step) {
    const TutorialStepRules* rules = Find(step);
    return rules != nullptr ? rules->Story : TutorialStory::None;
}

}  // namespace Tavlin
