#pragma once

#include "presentation/screens/TablePricePanelBehaviour.h"

namespace Tavlin {

// Upgrades the table to its next level, paid with nails or gems at the current level's prices.
class TableUpgradePopupBehaviour : public TablePricePanelBehaviour {
public:
    void SetData(int tableId);
    void OnClickedUpgradeCoins();
    void OnClickedUpgradeGems();
};

}  // namespace Tavlin
