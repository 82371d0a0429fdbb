/*
 * Shows the upgrade prices of a table and passes the chosen payment to the model as an upgrade
 * command, then hides the panel.
 */
#include "presentation/screens/TableUpgradePopupBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/SceneObject.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void TableUpgradePopupBehaviour::SetData(int tableId) {
    Open(tableId);
    const StructTable* row = Context().GameModel->GetPlayerModel().GetPlayer().GetTable(tableId).DefData();
    // A table without a definition row shows both prices as 0.
    ShowPrices(row != nullptr ? row->UpgradeNailsCost : 0, row != nullptr ? row->UpgradeGemCost : 0);
}

void TableUpgradePopupBehaviour::OnClickedUpgradeCoins() {
    // False pays with nails, true with gems; _tableId must have been set by an earlier SetData.
    Context().GameModel->GetPlayerModel().CommandUpgradeTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

void TableUpgradePopupBehaviour::OnClickedUpgradeGems() {
    Context().GameModel->GetPlayerModel().CommandUpgradeTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
