#pragma once

#include "presentation/screens/lab/TablePricePanelBehaviour.h"

namespace Tavlin {

// Unlocks a locked table, paid with nails or gems at the table's unlock prices.
class TableUnlockPopupBehaviour : public TablePricePanelBehaviour {
public:
    void SetData(int tableId);
    void OnClickedUpgradeCoins();
    void OnClickedUpgradeGems();
};

}  // namespace Tavlin
