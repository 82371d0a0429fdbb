/*
 * Builds the list of mission rows from the player state and throws it away again. Refresh is the
 * one path that creates rows: it clears the old ones, sorts pointers to the missions, makes a row
 * for each and lays them out. Show, the collect and skip events and the developer button all end
 * up there. The popup holds Refs to its rows, and each row gets only a mission id.
 */
#include "presentation/screens/missions/MissionsPopupBehaviour.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/LayoutGroup.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/missions/MissionItemBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

void MissionsPopupBehaviour::RegisterEvents() {
    Listen(&MissionsPopupBehaviour::OnMissionCollected);
    Listen(&MissionsPopupBehaviour::OnMissionSkipped);
}

void MissionsPopupBehaviour::OnMissionCollected(const EventMissionCollected&) {
    Refresh();
}

void MissionsPopupBehaviour::OnMissionSkipped(const EventMissionSkipped&) {
    Refresh();
}

void MissionsPopupBehaviour::Show() {
    BasePopupBehaviour::Show();
    Refresh();
    TutorialScreenRules::Complete(Screen().Player(), TutorialAction::OpenMissions);
}

void MissionsPopupBehaviour::Hide() {
    // The rows go first, while the popup is still showing, so none keeps updating behind a closed
    // popup.
    ClearMissions();
    BasePopupBehaviour::Hide();
}

void MissionsPopupBehaviour::ClearMissions() {
    for (const Engine::Ref<MissionItemBehaviour>& row : _missionItemBehaviours) {
        if (MissionItemBehaviour* alive = row.Get())
            GetWorld().Destroy(alive->GetSceneObject());
    }
    _missionItemBehaviours.clear();
}

// A three-way comparison: negative puts m1 first, positive m2, and 0 is a tie. Two finished
// missions pass the first two tests and are then compared by end time like the others.
int MissionsPopupBehaviour::SortMissions(const MissionInstanceData& m1, const MissionInstanceData& m2) {
    if (m1.Finished && !m2.Finished)
        return -1;
    if (!m1.Finished && m2.Finished)
        return 1;
    const bool running1 = m1.EndTime() > 0;
    const bool running2 = m2.EndTime() > 0;
    if (!running1 && running2)
        return -1;
    if (running1 && !running2)
        return 1;
    if (running1 && running2) {
        if (m1.EndTime() < m2.EndTime())
            return -1;
        if (m1.EndTime() > m2.EndTime())
            return 1;
    }
    return 0;
}

void MissionsPopupBehaviour::Refresh() {
    ClearMissions();
    if (!MissionItemBehaviourTemplate || !Content)
        return;
    // Sort a list of the missions, leaving the player state's own order untouched.
    std::vector<const MissionInstanceData*> missions;
    for (const MissionInstanceData& mission : Screen().Player().GetPlayer().SessionData.MissionInstances)
        missions.push_back(&mission);
    // Stable, so that ties keep the player state's order and missions on offer do not swap places
    // between rebuilds. For example, running missions ending at 200 and 100, one on offer and a
    // finished one come out as finished, offer, 100, 200.
    std::stable_sort(missions.begin(), missions.end(),
                     [](const MissionInstanceData* m1, const MissionInstanceData* m2) {
                         // Testing for below 0 makes ties answer false in both directions, as the
                         // sort requires of its comparison.
                         return SortMissions(*m1, *m2) < 0;
                     });
    Engine::World& world = GetWorld();
    for (const MissionInstanceData* mission : missions) {
        auto& row = world.InstantiateAs<MissionItemBehaviour>(*MissionItemBehaviourTemplate,
                                                              &Content->GetSceneObject());
        row.SetData(mission->InstanceId);
        _missionItemBehaviours.emplace_back(row);
    }
    // Done once after the last row, since each added row changes the layout of the whole list.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Content);
    Engine::DisplaySystem::ForceUpdateCanvases(world);
}

void MissionsPopupBehaviour::OnClickedGenerateMissions() {
    if (!Screen().IsDevPanelEnabled())
        return;
    // The rows go before the command, so that none is left showing a mission that the command
    // replaces.
    ClearMissions();
    Screen().Model().DevCommandGenerateMissions();
    Refresh();
}

}  // namespace Tavlin
