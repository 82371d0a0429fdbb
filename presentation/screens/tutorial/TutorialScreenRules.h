#pragma once

#include <string_view>
#include <vector>

namespace Tavlin {

class PlayerModel;

// What a player does that a tutorial step waits for; each is done on one screen.
enum class TutorialAction {
    CloseStory,          // the tutorial dog popup tapped after its last line
    TapFirstTable,       // the laboratory's table 1 tapped
    AssignDogToTable,    // a dog put on a table in the dog chooser
    StartProduction,     // the table popup's start button
    OpenTableSpeedup,    // the table popup's speed-up button
    SpeedUpTable,        // the table sped up, with gems or after a video
    ClaimProduction,     // the table popup's claim button
    OpenMissions,        // the missions screen shown
    TapMissionSlot,      // the dog slot of a mission that has not started
    AssignDogToMission,  // a dog put into a mission slot in the dog chooser
    StartMission,        // a mission's start button
    SkipMission,         // a mission skipped after a video
    OpenMissionSpeedup,  // a mission's speed-up button
    SpeedUpMission,      // the mission sped up, with gems or after a video
    ShowRocket,          // the rocket screen shown or refreshed
    BuildRocket,         // the rocket screen's build button
};

// The controls of the screens that the tutorial shows, hides, lets through or points an arrow at.
enum class TutorialControl {
    FirstTable,           // a tap on the laboratory's table 1
    OtherTables,          // a tap on any other table
    HudMask,              // the HUD's dark sheet with a hole over the missions button
    MissionsButton,       // the HUD's missions button
    RocketButton,         // the HUD's rocket button
    SkipMissionButton,    // a mission's skip-by-video button
    NextStepHint,         // the ring on the next useful action
    AwayReport,           // the popup and desktop notices about what happened while away
    AssignToTableButton,  // the dog chooser's assign button in the table popup
    StartProductionButton,
    TableSpeedupButton,
    TableSpeedupGems,
    ClaimProductionButton,
    MissionSlot,            // the first dog slot of the missions screen
    AssignToMissionButton,  // the dog chooser's assign button over the missions screen
    StartMissionButton,
    SpeedupMissionButton,
    MissionSpeedupGems,
    CollectRewardsButton,  // a finished mission's collect button
    BuildRocketButton,
    MissionRewardsClaim,  // the claim button of the mission rewards popup
    LevelupClaim,         // the claim button of the level-up popup
};

// The scene the tutorial dog popup plays at a step.
enum class TutorialStory {
    None,      // the popup hides
    Intro,     // the first dog on the stage, under the game's name
    Narrator,  // a line in the info panel over the darkened room
    FirstDog,  // the first dog on the stage
    BothDogs,  // the second dog speaks beside the first
};

// One action that completes a step, and the step the screen then activates (none: the model's own
// rules go on, or the tutorial waits).
struct TutorialCompletion {
    TutorialAction Action;
    std::string_view Next;
};

// An arrow of a step: over the control the step wants used, or over the way back to that control
// (shown only while no popup is up: a player who closed the popup is led back).
struct TutorialArrow {
    TutorialControl Target;
    bool WayBack = false;
    // Also shown in the wait after the step (see TutorialStepRules::WaitsAfter).
    bool AlsoWhileWaiting = false;
};

// What the screens do while one step is current.
struct TutorialStepRules {
    std::string_view Step;
    TutorialStory Story = TutorialStory::None;
    std::vector<TutorialCompletion> CompletedBy;
    // The laboratory's tables ignore every tap (table 1 reacts otherwise, the others only after the
    // tutorial).
    bool TablesIgnoreTaps = false;
    bool HudMask = false;
    // Controls hidden until this step and shown from then on.
    std::vector<TutorialControl> Reveals;
    std::vector<TutorialArrow> Arrows;
    // Once done, the tutorial waits with no step current for an action no step names (collecting the
    // first mission's rewards); this step's table rule and waiting arrows hold in that wait.
    bool WaitsAfter = false;
    // When it is done the table popup closes too, so that the HUD button the next step wants is free.
    bool DoneClosesTablePopup = false;
};

// The tutorial's rules for every screen, one row per step in the tutorial's order, and the queries the
// screens ask instead of checking steps themselves. Outside the rows: while the tutorial runs only the
// first table reacts and the next-step hint and the away reports wait; once it is over every table
// reacts, every control shows and the HUD mask is gone.
class TutorialScreenRules {
public:
    // Every step of the tutorial, in order.
    static const std::vector<TutorialStepRules>& Steps();
    // The row of a step, or nullptr.
    static const TutorialStepRules* Find(std::string_view step);
    // The row whose rules hold now: the current step's, or in a wait the waited-after step's; nullptr
    // once the tutorial is over or when no row applies.
    static const TutorialStepRules* Now(const PlayerModel& model);
    // The step that hides a control until it comes, or empty when none does.
    static std::string_view RevealStep(TutorialControl control);

    // Whether the control shows now.
    static bool Shows(const PlayerModel& model, TutorialControl control);
    // Whether the control takes a tap now.
    static bool Allows(const PlayerModel& model, TutorialControl control);
    // When the current step is completed by the action: marks it done and activates the step the row
    // names after it. Returns whether it did.
    static bool Complete(PlayerModel& model, TutorialAction action);
    // The story the dog popup plays at a step (none for no step).
    static TutorialStory StoryOf(std::string_view step);
};

}  // namespace Tavlin
