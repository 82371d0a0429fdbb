/*
 * Keeps the level number and the experience bar in step with the player model. Experience changes
 * and level-ups both end in Refresh, which reads level and experience afresh and looks up the
 * level's row for the amount needed. The events only say when to look; no value is taken from them
 * or stored here.
 */
#include "presentation/screens/hud/HUDLevelBehaviour.h"

#include <algorithm>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"

namespace Tavlin {

void HUDLevelBehaviour::RegisterEvents() {
    Listen(&HUDLevelBehaviour::OnItemValueChanged);
    Listen(&HUDLevelBehaviour::OnLevelup);
}

void HUDLevelBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType == ItemType::XP)
        Refresh();
}

void HUDLevelBehaviour::OnLevelup(const EventLevelup&) {
    Refresh();
}

float HUDLevelBehaviour::ExperienceShare(int experience, const int* levelExperience) {
    // The last level has nothing left to earn: its bar stays full rather than dividing by nothing.
    if (levelExperience == nullptr || *levelExperience <= 0)
        return 1.0f;
    // With 30 of 120 earned the bar stands at 0.25; 150 of 120 is held at 1, and a negative amount
    // at 0.
    return std::clamp(static_cast<float>(experience) / static_cast<float>(*levelExperience), 0.0f, 1.0f);
}

void HUDLevelBehaviour::Refresh() {
    PlayerModel& model = Screen().Player();
    PlayerData& player = model.GetPlayer();
    const int level = player.SessionData.Level;
    const int experience = player.GetItem(ItemType::XP).Value;
    const auto& levels = GameDefinitions::Singleton().PlayerLevels;
    // Null when the table is not there or has no row for this level; ExperienceShare then gets a
    // null pointer and answers 1, so the bar is full.
    const StructPlayerLevel* row = levels ? levels->GetById(level) : nullptr;
    if (Engine::TextLabel* label = Level.Get())
        TextFit::SetText(*label, std::to_string(level));
    if (Engine::Slider* slider = Slider.Get()) {
        const float share = ExperienceShare(experience, row != nullptr ? &row->XP : nullptr);
        slider->SetValueWithoutNotify(share);
        // The fill has a round cap that shows at any share above nothing; with nothing earned it goes.
        if (Engine::RectTransform* fill = slider->FillRect())
            fill->GetSceneObject().SetActive(share > 0.0f);
    }
}

}  // namespace Tavlin
