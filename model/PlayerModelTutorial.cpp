// Tutorial progression.

#include <algorithm>

#include "model/PlayerModel.h"

namespace Tavlin {

// Keeps one active tutorial step and a list of done steps. Activating a step completes the
// previous one, and completing certain steps activates a successor, so the two commands call each
// other until none follows. Once TutorialFinished is set, the commands do nothing and the queries
// report no step.
std::optional<std::string> PlayerModel::GetCurrentTutorialStep() const {
    const PlayerSessionData& data = _playerData->SessionData;
    if (data.TutorialFinished)
        return std::nullopt;
    return data.TutorialStepActive;
}

bool PlayerModel::IsTutorialStepDoneOrCurrent(std::string_view step) const {
    const PlayerSessionData& data = _playerData->SessionData;
    if (data.TutorialFinished)
        return false;
    return data.TutorialStepActive == step ||
           std::ranges::find(data.TutorialStepsDone, step) != data.TutorialStepsDone.end();
}

void PlayerModel::CommandTutorialStepActivate(std::string step) {
    PlayerSessionData& data = _playerData->SessionData;
    if (data.TutorialFinished ||
        std::ranges::find(data.TutorialStepsDone, step) != data.TutorialStepsDone.end()) {
        return;
    }
    if (!data.TutorialStepActive.empty())
        CommmandTutorialStepDone(data.TutorialStepActive);
    data.TutorialStepActive = step;
    Raise(EventTutorialStepActivated{{}, step});
    SaveProgress = true;
}

// Taken by value, because activation passes TutorialStepActive itself, which is cleared below.
void PlayerModel::CommmandTutorialStepDone(std::string step) {
    PlayerSessionData& data = _playerData->SessionData;
    if (data.TutorialFinished)
        return;
    // Must come before a successor is activated; otherwise activation would find this step still
    // active and complete it again without end.
    if (data.TutorialStepActive == step)
        data.TutorialStepActive.clear();
    if (std::ranges::find(data.TutorialStepsDone, step) == data.TutorialStepsDone.end()) {
        data.TutorialStepsDone.push_back(step);
    }
    Raise(EventTutorialStepDone{{}, step});
    if (step == TutorialStepProductionFinished) {
        CommandTutorialStepActivate(std::string(TutorialStepProductionFinishedText));
    } else if (step == TutorialStepProductionFinishedText) {
        CommandTutorialStepActivate(std::string(TutorialStepMissonHUDIcon));
    }
    if (step == LastTutorial)
        data.TutorialFinished = true;
    SaveProgress = true;
}

}  // namespace Tavlin
