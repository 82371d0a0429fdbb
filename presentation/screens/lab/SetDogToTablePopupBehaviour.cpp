/*
 * Runs the popup of one production table, from binding to closing. SetData stores the table's id
 * and camera and calls Refresh, which reads the table's record anew and decides whether the dog
 * chooser or a note is shown; the model events listened to lead to the same Refresh. The click
 * handlers open a side panel or send a command to the player model, whose events then bring the
 * popup up to date. Hide announces the closing, sends the camera back and closes the chooser.
 */
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/lab/CameraController.h"
#include "presentation/screens/lab/TableSpeedupPopupBehaviour.h"
#include "presentation/screens/lab/TableUIBehaviour.h"
#include "presentation/screens/lab/TableUnlockPopupBehaviour.h"
#include "presentation/screens/lab/TableUpgradePopupBehaviour.h"
#include "presentation/screens/lab/TableWorkPanelBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

constexpr float CameraFlightSeconds = 0.5f;

template <typename T>
void Deactivate(const Engine::Ref<T>& panel) {
    // An unset or destroyed panel is passed over.
    if (T* alive = panel.Get())
        alive->GetSceneObject().SetActive(false);
}

}  // namespace

void SetDogToTablePopupBehaviour::RegisterEvents() {
    Listen(&SetDogToTablePopupBehaviour::OnEventEntityUpgraded);
    Listen(&SetDogToTablePopupBehaviour::OnEventTableProductionChanged);
    Listen(&SetDogToTablePopupBehaviour::OnEventTableUpgraded);
}

void SetDogToTablePopupBehaviour::SetData(int tableId, ProfessionType professionType,
                                          Engine::Ref<CameraController> cameraController) {
    _tableId = tableId;
    _professionType = professionType;
    _cameraController = std::move(cameraController);
    _hasTable = true;
    // Side panels left open for an earlier table are closed, so each binding starts from the main
    // view.
    Deactivate(TableSpeedup);
    Deactivate(TableUnlock);
    Deactivate(TableUpgrade);
    Refresh();
}

void SetDogToTablePopupBehaviour::Refresh() {
    // Model events can arrive while no table is bound; without this test they could open the
    // chooser again after Hide.
    if (!_hasTable)
        return;
    if (Tavlin::TableUIBehaviour* panel = TableUIBehaviour.Get())
        panel->SetData(_tableId, _professionType);
    const TableInstanceData& table = Screen().Player().GetPlayer().GetTable(_tableId);
    // A dog can be chosen only at an unlocked table with no finished run to claim and none under
    // way.
    ShowDogChooser(table.Unlocked && !table.Finished && table.ProductionEnd() <= 0, table);
}

void SetDogToTablePopupBehaviour::ShowDogChooser(bool value, const TableInstanceData& table) {
    TableWorkPanelBehaviour* work = WorkPanel.Get();
    // The work panel gets the table on every refresh, even when the chooser will be shown; its
    // answer decides whether the note stays blank.
    const bool working = work != nullptr && work->SetData(_tableId);
    if (Engine::TextLabel* note = ChooserNote.Get()) {
        if (working)
            note->SetText("");
        else if (!table.Unlocked)
            note->SetText("Unlock this table to put a dog to work here.");
        else if (table.Finished)
            note->SetText("Claim the coins, then the dog can start again.");
        else if (table.ProductionEnd() > 0)
            note->SetText("The dog stays at the table until the work is done.");
        else
            note->SetText("");
    }
    DogsPopupBehaviour* chooser = DogsPopup.Get();
    if (chooser == nullptr)
        return;
    if (value) {
        // The chooser is shown first and then given the table and profession.
        chooser->Show();
        chooser->SetDataFromTable(_tableId, _professionType);
    } else if (chooser->GetSceneObject().ActiveSelf()) {
        chooser->Hide();
    }
}

void SetDogToTablePopupBehaviour::Hide() {
    // Id 0 means the popup was never bound, so there is no table to tell. Otherwise the table with
    // this id answers by showing its assigned dog again in place of a preview.
    if (_tableId != 0) {
        ViewEventTablePopupClosed closed;
        closed.TableId = _tableId;
        Screen().Events().Trigger(closed);
    }
    _hasTable = false;
    if (CameraController* camera = _cameraController.Get()) {
        Engine::Ref<SetDogToTablePopupBehaviour> self(*this);
        // PrevPos was stored by the tapped table just before its flight to the close-up.
        Engine::Tweening::Move(camera->GetTransform(), camera->PrevPos, CameraFlightSeconds)
            ->OnComplete([self] {
                // The popup may be gone when the flight ends, so it is reached through a reference
                // that is tested first. The camera is let go only then.
                if (SetDogToTablePopupBehaviour* popup = self.Get())
                    popup->_cameraController = {};
            });
    }
    // The chooser's hide takes its 3D dog away.
    if (DogsPopupBehaviour* chooser = DogsPopup.Get();
        chooser != nullptr && chooser->GetSceneObject().ActiveSelf())
        chooser->Hide();
    BasePopupBehaviour::Hide();
}

void SetDogToTablePopupBehaviour::OnClosePopupClick() {
    HideSelf();
}

void SetDogToTablePopupBehaviour::OnClickedUpgradeTable() {
    if (TableUpgradePopupBehaviour* panel = TableUpgrade.Get())
        panel->SetData(_tableId);
}

void SetDogToTablePopupBehaviour::OnClickedUnlockTable() {
    if (TableUnlockPopupBehaviour* panel = TableUnlock.Get())
        panel->SetData(_tableId);
}

void SetDogToTablePopupBehaviour::OnClickedSpeedupTable() {
    // The tutorial step counts as done by the click itself, whether or not the panel is there to
    // open.
    TutorialScreenRules::Complete(Screen().Player(), TutorialAction::OpenTableSpeedup);
    if (TableSpeedupPopupBehaviour* panel = TableSpeedup.Get())
        panel->SetData(_tableId);
}

void SetDogToTablePopupBehaviour::OnClickedStartProduction() {
    PlayerModel& model = Screen().Player();
    TutorialScreenRules::Complete(model, TutorialAction::StartProduction);
    // Nothing is redrawn here: the production event brings the refresh.
    model.CommandStartTableProduction(_tableId);
}

void SetDogToTablePopupBehaviour::OnClickedClaimProduction() {
    PlayerModel& model = Screen().Player();
    // The table id is kept first: hiding ends the preview but the claim still names this table.
    const int tableId = _tableId;
    // The popup closes by itself only when this claim completes a tutorial step; otherwise it
    // stays open and the claim's result is shown in it.
    if (TutorialScreenRules::Complete(model, TutorialAction::ClaimProduction))
        HideSelf();
    model.CommandClaimProduction(tableId);
}

void SetDogToTablePopupBehaviour::OnEventEntityUpgraded(const EventEntityUpgraded&) {
    Refresh();
}

void SetDogToTablePopupBehaviour::OnEventTableProductionChanged(const EventTableProductionChanged&) {
    Refresh();
}

void SetDogToTablePopupBehaviour::OnEventTableUpgraded(const EventTableUpgraded&) {
    Refresh();
}

}  // namespace Tavlin
