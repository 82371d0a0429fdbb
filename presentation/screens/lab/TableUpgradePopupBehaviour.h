#pragma once

#include <string>

#include "presentation/screens/lab/TablePricePanelBehaviour.h"

namespace Tavlin {

struct StructTable;

// Upgrades the table to its next level, paid with nails or gems at the current level's prices, and says
// what the upgrade gives: the next level's yield and duration beside today's.
class TableUpgradePopupBehaviour : public TablePricePanelBehaviour {
public:
    Engine::Ref<Engine::TextLabel> NextLevelText;

    // "25 → 40 coins · 30s → 45s"; empty without both rows.
    static std::string Comparison(const StructTable* now, const StructTable* next);

    void SetData(int tableId);
    void OnClickedUpgradeCoins();
    void OnClickedUpgradeGems();
};

}  // namespace Tavlin
