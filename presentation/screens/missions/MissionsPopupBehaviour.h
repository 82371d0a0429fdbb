#pragma once

#include <memory>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class RectTransform;
}

namespace Tavlin {

class MissionInstanceData;
class MissionItemBehaviour;

// The missions popup: one row per mission on offer, running or finished. Each Show builds the rows from
// the player state and each Hide destroys them; a collect or a skip rebuilds them all, since the model
// replaces the mission concerned by a new one.
//
// Its parts:
//   MissionItemBehaviour          one row: name, duration, fee, rewards, slots, buttons, countdown
//   MissionIconDogBehaviour       one requirement slot of a row (opens the dog chooser)
//   MissionSpeedupPopupBehaviour  a row's speed-up panel (video or gems)
class MissionsPopupBehaviour : public BasePopupBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> MissionItemBehaviourTemplate;
    Engine::Ref<Engine::RectTransform> Content;

    void Show() override;
    void Hide() override;
    // Rebuilds every row, in display order.
    void Refresh();
    // Destroys every row.
    void ClearMissions();
    // Display order: finished first, then not running, then running by ascending end time.
    static int SortMissions(const MissionInstanceData& m1, const MissionInstanceData& m2);
    // Developer button: replaces all missions by new ones (developer mode only).
    void OnClickedGenerateMissions();

    // The rows now shown, in display order.
    const std::vector<Engine::Ref<MissionItemBehaviour>>& MissionItemBehaviours() const {
        return _missionItemBehaviours;
    }

protected:
    void RegisterEvents() override;

private:
    void OnMissionCollected(const EventMissionCollected& evt);
    void OnMissionSkipped(const EventMissionSkipped& evt);

    std::vector<Engine::Ref<MissionItemBehaviour>> _missionItemBehaviours;
};

}  // namespace Tavlin
