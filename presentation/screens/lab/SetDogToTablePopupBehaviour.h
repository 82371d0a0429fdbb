#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "model/ProfessionType.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class CameraController;
class DogsPopupBehaviour;
class TableInstanceData;
class TableSpeedupPopupBehaviour;
class TableUIBehaviour;
class TableUnlockPopupBehaviour;
class TableWorkPanelBehaviour;
class TableUpgradePopupBehaviour;

// The production table popup, opened by tapping a table: the table's information panel with its action
// button, the dog chooser while the table is idle, and the upgrade, unlock and speed-up panels. Closing
// it flies the camera back and ends any dog preview on the table.
class SetDogToTablePopupBehaviour : public BasePopupBehaviour {
public:
    Engine::Ref<Tavlin::TableUIBehaviour> TableUIBehaviour;
    Engine::Ref<DogsPopupBehaviour> DogsPopup;
    Engine::Ref<TableUpgradePopupBehaviour> TableUpgrade;
    Engine::Ref<TableUnlockPopupBehaviour> TableUnlock;
    Engine::Ref<TableSpeedupPopupBehaviour> TableSpeedup;
    // Shown in the chooser's place while it is hidden: why no dog can be chosen now.
    Engine::Ref<Engine::TextLabel> ChooserNote;
    // Also in the chooser's place: the dog at work, the progress and the yield.
    Engine::Ref<TableWorkPanelBehaviour> WorkPanel;

    // Binds the popup to a table; the camera is flown back to its PrevPos when the popup hides.
    void SetData(int tableId, ProfessionType professionType, Engine::Ref<CameraController> cameraController);
    void Refresh();
    void Hide() override;

    int TableId() const { return _tableId; }
    bool HasTable() const { return _hasTable; }

    void OnClosePopupClick();
    void OnClickedUpgradeTable();
    void OnClickedUnlockTable();
    void OnClickedSpeedupTable();
    void OnClickedStartProduction();
    void OnClickedClaimProduction();

    void OnEventEntityUpgraded(const EventEntityUpgraded& evt);
    void OnEventTableProductionChanged(const EventTableProductionChanged& evt);
    void OnEventTableUpgraded(const EventTableUpgraded& evt);

protected:
    void RegisterEvents() override;

private:
    void ShowDogChooser(bool value, const TableInstanceData& table);

    Engine::Ref<CameraController> _cameraController;
    int _tableId = 0;
    // Set while the popup shows a table (the record is looked up by id each time).
    bool _hasTable = false;
    ProfessionType _professionType = ProfessionType::None;
};

}  // namespace Tavlin
