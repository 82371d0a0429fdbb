/*
 * Shows a locked table's unlock prices and sends the purchase to the model. SetData must run
 * before a click, because the handlers unlock the table id it stored.
 */
#include "presentation/screens/lab/TableUnlockPopupBehaviour.h"

#include "definitions/Definitions.h"
#include "definitions/GameDefinitions.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

namespace {

// Returns nullptr both when the unlock definitions are absent and when they have no row for the
// table.
const StructTablesUnlock* UnlockRow(int tableId) {
    const auto& unlocks = GameDefinitions::Singleton().TablesUnlock;
    return unlocks ? unlocks->GetById(tableId) : nullptr;
}

}  // namespace

void TableUnlockPopupBehaviour::SetData(int tableId) {
    Open(tableId);
    const StructTablesUnlock* row = UnlockRow(tableId);
    if (row == nullptr) {
        // Without its prices the table cannot be unlocked: both buttons stay locked.
        Corvane::Log::Warning("No TablesUnlock row for table " + std::to_string(tableId));
        // This clears the texts of an earlier table, but a price of 0 also unlocks the buttons, so
        // the locks below must come after it.
        ShowPrices(0, 0);
        for (auto* button : {NailsButton.Get(), GemsButton.Get()}) {
            if (button != nullptr)
                button->Lock("");
        }
        return;
    }
    ShowPrices(row->UnlockPriceNails, row->UnlockPriceGems);
}

// The flag selects the currency: false pays with nails, true with gems. The panel closes without
// looking at a result.
void TableUnlockPopupBehaviour::OnClickedUpgradeCoins() {
    Screen().Player().CommandUnlockTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

void TableUnlockPopupBehaviour::OnClickedUpgradeGems() {
    Screen().Player().CommandUnlockTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
