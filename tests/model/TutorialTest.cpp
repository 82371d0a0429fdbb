/*
 * Checks how tutorial steps are activated, completed and chained, and how the tutorial ends. The
 * tests call the activate and done commands with step names from PlayerModel, then compare the
 * event lines, the active step and the list of done steps. The game starts with the intro step
 * active, and SetUp clears the start-up events. TakeEvents empties the log, so a comparison covers
 * what happened since the last one.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"

namespace Tavlin::Testing {
namespace {

// The view is copied into a std::string so that it can be joined to the text. The result must
// match the emitted line character by character.
std::string Done(std::string_view step) {
    return R"({"event":"EventTutorialStepDone","TutorialStep":")" + std::string(step) + "\"}";
}
std::string Activated(std::string_view step) {
    return R"({"event":"EventTutorialStepActivated","TutorialStep":")" + std::string(step) + "\"}";
}

class TutorialTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        StartGame();
        Events->Lines.clear();
        // Cleared after start-up, so a flag found set later comes from the test's own commands.
        Model().SaveProgress = false;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(Events->Lines, {}); }
    using P = PlayerModel;
};

TEST_F(TutorialTest, ProductionChapterWithTheChainedSteps) {
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(P::TutorialStepIntro));
    // Completing the intro activates nothing by itself, so the next step has to be requested
    // explicitly.
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepIntro));
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepProduction1));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{Done(P::TutorialStepIntro), Activated(P::TutorialStepProduction1)}));
    EXPECT_TRUE(Model().SaveProgress);

    // Activating replaces (completes) the active step.
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepProductionFinished));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Done(P::TutorialStepProduction1),
                                                      Activated(P::TutorialStepProductionFinished)}));
    // This step chains: completing it also activates its text step, which in turn leads to the
    // mission icon step, with no activate command in between.
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepProductionFinished));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Done(P::TutorialStepProductionFinished),
                                                      Activated(P::TutorialStepProductionFinishedText)}));
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::string(P::TutorialStepProductionFinishedText));
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepProductionFinishedText));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Done(P::TutorialStepProductionFinishedText),
                                                      Activated(P::TutorialStepMissonHUDIcon)}));
    // Steps are listed in the order they were completed. The mission icon step is active but not
    // done, so it is absent.
    EXPECT_EQ(
        State().TutorialStepsDone,
        (std::vector<std::string>{"TutorialStepIntro", "TutorialStepProduction1",
                                  "TutorialStepProductionFinished", "TutorialStepProductionFinishedText"}));
}

TEST_F(TutorialTest, ActivationThatCompletesAChainingStepEndsOnTheRequestedStep) {
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepProductionFinished));
    TakeEvents();
    // Activation first completes the active step, and that step's chain briefly activates the text
    // step. The requested step then takes over, and the text step gets no done event.
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepMissonPopup1));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Done(P::TutorialStepProductionFinished),
                                                      Activated(P::TutorialStepProductionFinishedText),
                                                      Activated(P::TutorialStepMissonPopup1)}));
    EXPECT_EQ(State().TutorialStepActive, P::TutorialStepMissonPopup1);
}

TEST_F(TutorialTest, DoneStepsAreNotActivatedAgainAndRepeatedDoneIsRecordedOnce) {
    // This step is not the active one; it can still be completed. The repeat emits its event again
    // but must not add a second entry to the list.
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepProduction2));
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepProduction2));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{Done(P::TutorialStepProduction2), Done(P::TutorialStepProduction2)}));
    EXPECT_EQ(std::ranges::count(State().TutorialStepsDone, "TutorialStepProduction2"), 1);
    EXPECT_EQ(State().TutorialStepActive, P::TutorialStepIntro);  // completing another step leaves it

    Model().SaveProgress = false;
    // Activating a step that is already done is a no-op: no event, no save request, and the intro
    // stays active.
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepProduction2));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(Model().SaveProgress);
    EXPECT_EQ(State().TutorialStepActive, P::TutorialStepIntro);
}

TEST_F(TutorialTest, TheLastStepEndsTheTutorial) {
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepMissonFinished));
    // True here because the step is the current one. The next activation completes it, so the same
    // query then holds because it is done.
    EXPECT_TRUE(Model().IsTutorialStepDoneOrCurrent(P::TutorialStepMissonFinished));
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepMissonRocket2));
    EXPECT_TRUE(Model().IsTutorialStepDoneOrCurrent(P::TutorialStepMissonFinished));
    // Rocket1 was skipped: activating a later step completes the active step, not the ones in
    // between.
    EXPECT_FALSE(Model().IsTutorialStepDoneOrCurrent(P::TutorialStepMissonRocket1));
    TakeEvents();

    Model().CommmandTutorialStepDone(std::string(P::TutorialStepMissonRocket2));
    EXPECT_TRUE(State().TutorialFinished);
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::nullopt);
    // Once the tutorial has ended the query answers false even for a step that was completed, so
    // it cannot serve as a history of done steps.
    EXPECT_FALSE(Model().IsTutorialStepDoneOrCurrent(P::TutorialStepMissonFinished));
    Model().CommandTutorialStepActivate(std::string(P::TutorialStepIntro));
    Model().CommmandTutorialStepDone(std::string(P::TutorialStepIntro));
    // The two commands sent after the end add no lines; the one event is from the final step
    // itself.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{Done(P::TutorialStepMissonRocket2)}));
}

TEST_F(TutorialTest, DeveloperSkipEndsTheTutorialAndSaves) {
    bool hidden = false;
    // The hook writes to a local through a reference. It has to run before DevCommandSkipTutorial
    // returns for the check below to see it.
    Context->SetTutorialSkipHook([&hidden] { hidden = true; });
    Context->DevCommandSkipTutorial();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(State().TutorialFinished);
    EXPECT_EQ(State().TutorialStepActive, "");
    // Starting the game again shows that the skip was saved and does not live only in the running
    // state.
    StartGame();
    EXPECT_TRUE(State().TutorialFinished);
    EXPECT_EQ(Model().GetCurrentTutorialStep(), std::nullopt);
}

}  // namespace
}  // namespace Tavlin::Testing
