/*
 * Drives a popup that shows one dog at a time, steps through a list, assigns or removes the dog
 * for a table or mission slot, and upgrades it. A SetDataFrom call wipes the previous state
 * through SetDataInitial, chooses the browsed list, may pick a dog to start from, and ends in
 * Refresh, which settles what to show and hands it to DrawEntity. The click handlers then work
 * from the current dog and the stored ids: a nonzero _tableId or _missionInstanceId, not _mode,
 * selects their branch.
 */
#include "presentation/screens/dogs/DogsPopupBehaviour.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/DogUIBehaviour.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

// An unset reference is skipped, so a layout without one of these parts still works.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void SetActive(const Engine::Ref<BaseButtonBehaviour>& button, bool active) {
    if (BaseButtonBehaviour* target = button.Get())
        target->GetSceneObject().SetActive(active);
}

// Null becomes an empty optional. Holding a value lets the popup keep its dog between calls
// without a pointer into data that commands may change.
std::optional<EntityInstanceData> Copy(const EntityInstanceData* entity) {
    return entity != nullptr ? std::optional<EntityInstanceData>(*entity) : std::nullopt;
}

}  // namespace

// The player's list is returned live, so an index into it is good only until that list changes;
// CurrentIndex therefore searches afresh at a click.
const std::vector<EntityInstanceData>& DogsPopupBehaviour::EntityInstances() const {
    if (_browsesPlayerList)
        return Screen().Player().GetPlayer().SessionData.EntityInstances;
    return _entityInstances;
}

void DogsPopupBehaviour::UsePlayerList() {
    _browsesPlayerList = true;
    _entityInstances.clear();
}

void DogsPopupBehaviour::UseOwnList(std::vector<EntityInstanceData> entities) {
    _browsesPlayerList = false;
    _entityInstances = std::move(entities);
}

void DogsPopupBehaviour::RegisterEvents() {
    Listen(&DogsPopupBehaviour::EventEntityUpgraded);
    Listen(&DogsPopupBehaviour::EventTableEntityChanged);
}

// Zero ids mean no table and no mission, which is what DrawEntity and the click handlers test. The
// assign buttons must be hidden here because DrawEntity sets them only in its table and mission
// branches; otherwise they would keep the state of an earlier opening.
void DogsPopupBehaviour::SetDataInitial() {
    _currentEntityInstanceData.reset();
    _missionInstanceId = 0;
    _missionRequirementInstanceId = 0;
    _tableId = 0;
    _mode = Mode::Browse;
    SetActive(AssignButton, false);
    SetActive(DeassignButton, false);
    SetActive(Info, false);
}

void DogsPopupBehaviour::SetDataFromHUD(int instanceId) {
    SetDataInitial();
    // Has to come before Refresh: with an empty list DrawEntity hides the panel again.
    SetActive(Info, true);
    UsePlayerList();
    _currentEntityInstanceData =
        instanceId != 0 ? Copy(Screen().Player().GetPlayer().GetEntity(instanceId)) : std::nullopt;
    Refresh();
}

void DogsPopupBehaviour::SetDataFromTable(int tableId, ProfessionType professionType) {
    SetDataInitial();
    _mode = Mode::Table;
    _tableId = tableId;
    PlayerModel& model = Screen().Player();
    UseOwnList(model.GetIdleEntityInstances(professionType, 0, 0));
    _currentEntityInstanceData = Copy(model.GetEntityForTable(tableId));
    Refresh();
}

void DogsPopupBehaviour::SetDataFromMission(int missionInstanceId, int missionRequirementInstanceId) {
    SetDataInitial();
    _mode = Mode::Mission;
    _missionInstanceId = missionInstanceId;
    _missionRequirementInstanceId = missionRequirementInstanceId;
    PlayerModel& model = Screen().Player();
    PlayerData& player = model.GetPlayer();
    MissionInstanceData* mission = player.GetMission(missionInstanceId);
    const MissionInstanceRequirementData* requirement =
        mission != nullptr ? mission->GetRequirement(missionRequirementInstanceId) : nullptr;
    // A mission or slot that cannot be found gives None here and no current dog below, so nothing
    // dereferences the null requirement.
    const ProfessionType profession =
        requirement != nullptr ? ParseProfession(requirement->ProfessionType) : ProfessionType::None;
    UseOwnList(model.GetIdleEntityInstances(profession, missionInstanceId, missionRequirementInstanceId));
    // DogInstanceId 0 marks a free slot; Refresh then starts at the front of the list.
    _currentEntityInstanceData = requirement != nullptr && requirement->DogInstanceId != 0
                                     ? Copy(player.GetEntity(requirement->DogInstanceId))
                                     : std::nullopt;
    Refresh();
}

void DogsPopupBehaviour::SetDataFromOffer(int dogInstanceId) {
    SetDataInitial();
    _mode = Mode::Offer;
    // Holds one dog or none: an id the player does not have leaves it empty, and Refresh then
    // shows NoDogsAvailable.
    std::vector<EntityInstanceData> single;
    if (const EntityInstanceData* dog = Screen().Player().GetPlayer().GetEntity(dogInstanceId))
        single.push_back(*dog);
    UseOwnList(std::move(single));
    Refresh();
}

void DogsPopupBehaviour::Refresh() {
    const std::vector<EntityInstanceData>& entities = EntityInstances();
    if (entities.empty()) {
        // Drawing nothing also clears the current dog, which makes the arrow and assign handlers
        // return early.
        DrawEntity(std::nullopt);
        SetActive(NoDogsAvailable, true);
        return;
    }
    // A current dog that left the list since (merged away, say) is shown as it is now, if it still
    // exists; otherwise the list starts again at its first dog.
    std::optional<EntityInstanceData> current = _currentEntityInstanceData;
    if (current) {
        current = Copy(Screen().Player().GetPlayer().GetEntity(current->InstanceId));
    }
    DrawEntity(current ? current : entities.front());
    SetActive(NoDogsAvailable, false);
}

// Takes its dog by value because callers pass _currentEntityInstanceData itself or an element of
// the browsed list; the copy stays valid whatever happens to either during the draw.
void DogsPopupBehaviour::DrawEntity(std::optional<EntityInstanceData> entity) {
    _currentEntityInstanceData = entity;
    if (Tavlin::DogUIBehaviour* panel = DogUIBehaviour.Get())
        panel->SetData(entity);
    // Switched on first, since an earlier draw may have hidden them; the checks below hide them
    // again where needed.
    SetActive(PrevButton, true);
    SetActive(NextButton, true);
    SetActive(InfoButton, true);
    if (!entity) {
        SetActive(Info, false);
        SetActive(PrevButton, false);
        SetActive(NextButton, false);
        SetActive(InfoButton, false);
        return;
    }
    PlayerModel& model = Screen().Player();
    PlayerData& player = model.GetPlayer();
    if (_tableId != 0) {
        const TableInstanceData& table = player.GetTable(_tableId);
        // The dog at a busy table cannot be changed.
        if (table.Finished || table.ProductionEnd() > 0) {
            SetActive(PrevButton, false);
            SetActive(NextButton, false);
        }
        // With dog 7 at the table, browsing to dog 9 offers AssignButton, and coming back to 7
        // offers DeassignButton.
        const bool assigned = table.EntityInstanceId == entity->InstanceId;
        SetActive(AssignButton, !assigned);
        SetActive(DeassignButton, assigned);
        // Announces the browsed dog for this table without assigning it; the assignment itself
        // goes through the commands in OnClickedAssign and OnClickedDeassign.
        Tavlin::ViewEventTableTemporaryEntity preview;
        preview.TableId = _tableId;
        preview.InstanceId = entity->InstanceId;
        Screen().Events().Trigger(preview);
    } else if (_missionInstanceId != 0) {
        MissionInstanceData* mission = player.GetMission(_missionInstanceId);
        const MissionInstanceRequirementData* requirement =
            mission != nullptr ? mission->GetRequirement(_missionRequirementInstanceId) : nullptr;
        // A slot that cannot be found counts as not assigned.
        const bool assigned = requirement != nullptr && requirement->DogInstanceId == entity->InstanceId;
        SetActive(AssignButton, !assigned);
        SetActive(DeassignButton, assigned);
    }
    if (Engine::TextLabel* count = CountText.Get())
        count->SetText("Count\n" + std::to_string(model.GetInstancesCount(entity->InstanceId, true)) +
                       " / 3");
    // Decided anew for the dog being drawn, because the lock left by the previous dog says nothing
    // about this one.
    if (BaseButtonBehaviour* upgrade = UpgradeButton.Get()) {
        if (model.CanUpgradeEntity(entity->InstanceId))
            upgrade->Unlock();
        else
            upgrade->Lock("Cant upgrade");
    }
    // Without a definition row both texts are emptied, so those of the previous dog do not linger.
    const StructDog* row = entity->DefData();
    if (Engine::TextLabel* name = Name.Get())
        name->SetText(row != nullptr ? row->Name : std::string());
    if (Engine::TextLabel* desc = Desc.Get())
        desc->SetText(row != nullptr ? row->Desc : std::string());
}

void DogsPopupBehaviour::Show() {
    BasePopupBehaviour::Show();
}

void DogsPopupBehaviour::Hide() {
    if (Tavlin::DogUIBehaviour* panel = DogUIBehaviour.Get()) {
        if (Tavlin::EntityViewBehaviour* view = panel->EntityViewBehaviour.Get())
            view->RemoveEntity();
        // The next opening draws its dog anew.
        panel->SetData(std::nullopt);
    }
    BasePopupBehaviour::Hide();
}

int DogsPopupBehaviour::CurrentIndex() const {
    // Callers must have checked that there is a current dog, since it is dereferenced without a
    // test. The match goes by InstanceId because the current dog is a copy, not an element of the
    // list.
    const std::vector<EntityInstanceData>& entities = EntityInstances();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (entities[i].InstanceId == _currentEntityInstanceData->InstanceId)
            return static_cast<int>(i);
    }
    return -1;
}

void DogsPopupBehaviour::ShowEntry(int index) {
    // The index must lie within the list; operator[] does not check it.
    DrawEntity(EntityInstances()[static_cast<std::size_t>(index)]);
}

void DogsPopupBehaviour::OnPrevClick() {
    const int count = static_cast<int>(EntityInstances().size());
    if (!_currentEntityInstanceData || count == 0)
        return;
    // Steps up the list and wraps: with 3 dogs, index 2 gives (2 + 1) % 3 = 0. A current dog
    // outside the list has index -1, which also leads to 0.
    ShowEntry((CurrentIndex() + 1) % count);
}

void DogsPopupBehaviour::OnNextClick() {
    const int count = static_cast<int>(EntityInstances().size());
    if (!_currentEntityInstanceData || count == 0)
        return;
    // Steps down the list and wraps: with 3 dogs, index 0 gives -1 and so entry 2. A current dog
    // outside the list gives -2, which also leads to the last entry.
    const int index = CurrentIndex() - 1;
    ShowEntry(index < 0 ? count - 1 : index);
}

void DogsPopupBehaviour::OnClickedInfo() {
    if (Engine::SceneObject* info = Info.Get())
        info->SetActive(!info->ActiveSelf());
}

void DogsPopupBehaviour::OnClickedAssign() {
    if (!_currentEntityInstanceData)
        return;
    PlayerModel& model = Screen().Player();
    if (_tableId != 0) {
        TutorialScreenRules::Complete(model, TutorialAction::AssignDogToTable);
        // No redraw follows here; the buttons are brought up to date by EventTableEntityChanged.
        model.CommandSetEntityForTable(_tableId, *_currentEntityInstanceData);
    } else if (_missionInstanceId != 0) {
        TutorialScreenRules::Complete(model, TutorialAction::AssignDogToMission);
        model.CommandSetEntityForMission(_currentEntityInstanceData->InstanceId, _missionInstanceId,
                                         _missionRequirementInstanceId);
        HideSelf();
    }
}

void DogsPopupBehaviour::OnClickedDeassign() {
    PlayerModel& model = Screen().Player();
    if (_tableId != 0) {
        model.CommandRemoveEntityFromTable(_tableId);
    } else if (_missionInstanceId != 0) {
        model.CommandRemoveEntityFromMission(_missionInstanceId, _missionRequirementInstanceId);
        // Must follow the command, so that the assigned test reads the slot as it is afterwards
        // and the buttons swap while the dog stays on show.
        DrawEntity(_currentEntityInstanceData);
    }
}

void DogsPopupBehaviour::OnClickUpgradeEntity() {
    if (_currentEntityInstanceData) {
        PlayerModel& model = Screen().Player();
        if (model.CanUpgradeEntity(_currentEntityInstanceData->InstanceId))
            model.CommandUpgradeEntity(_currentEntityInstanceData->InstanceId);
    }
    // Comes after the command so that the current dog is read again by its id; if it no longer
    // exists, the first dog of the list takes its place.
    Refresh();
}

void DogsPopupBehaviour::OnClosePopupClick() {
    HideSelf();
}

void DogsPopupBehaviour::EventEntityUpgraded(const Tavlin::EventEntityUpgraded&) {
    // From here on the player's whole list is browsed, whichever list the opening chose. Nothing
    // is redrawn at this point.
    UsePlayerList();
}

void DogsPopupBehaviour::EventTableEntityChanged(const Tavlin::EventTableEntityChanged& evt) {
    // Changes at other tables are ignored, and so are all of them while the popup serves no table.
    if (_tableId == 0 || evt.TableId != _tableId)
        return;
    DrawEntity(_currentEntityInstanceData);
    SetActive(NoDogsAvailable, !_currentEntityInstanceData);
}

}  // namespace Tavlin
