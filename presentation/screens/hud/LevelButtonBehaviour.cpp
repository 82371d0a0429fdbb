/*
 * Writes the player's level into a label when the game context is ready and after each level-up,
 * and lets a tap trigger the development level-up command.
 */
#include "presentation/screens/hud/LevelButtonBehaviour.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"

namespace Tavlin {

// Unlike the other HUD pieces it shows its text as soon as it is created.
void LevelButtonBehaviour::OnGameContextReady() {
    // The base class goes first, so its own set-up is done before Refresh reads the model.
    BaseBehaviour::OnGameContextReady();
    Refresh();
}

void LevelButtonBehaviour::RegisterEvents() {
    Listen(&LevelButtonBehaviour::OnLevelup);
}

void LevelButtonBehaviour::OnLevelup(const EventLevelup&) {
    Refresh();
}

void LevelButtonBehaviour::Refresh() {
    const int level = Screen().Player().GetPlayer().SessionData.Level;
    if (Engine::TextLabel* label = Text.Get())
        TextFit::SetText(*label, "LEVEL " + std::to_string(level));
}

void LevelButtonBehaviour::OnClickLevelup() {
    // The label is not touched here; OnLevelup rewrites it when the event arrives.
    if (Screen().IsDevPanelEnabled())
        Screen().Model().DevCommandLevelup();
}

}  // namespace Tavlin
