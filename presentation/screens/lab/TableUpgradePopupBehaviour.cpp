/*
 * Shows what the next table level costs and gives, and sends the upgrade to the model. SetData
 * takes the prices from the current level's row and compares that row with the next level's. The
 * click handlers then use the stored table id, with false for nails and true for gems, and close
 * the panel.
 */
#include "presentation/screens/lab/TableUpgradePopupBehaviour.h"

#include <limits>

#include "definitions/DefinitionRows.h"
#include "definitions/GameDefinitions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "utils/formatting/NumberFormatter.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

std::string TableUpgradePopupBehaviour::Comparison(const StructTable* now, const StructTable* next) {
    if (now == nullptr || next == nullptr)
        return {};
    const auto time = [](int seconds) {
        return TimeUtils::FormatRemainingTime(seconds, TimeUtils::FormatTimePreset::Standard);
    };
    return NumberFormatter::ToFormattedString(now->ProdAmount) + " \u2192 " +
           NumberFormatter::ToFormattedString(next->ProdAmount) + " coins \u00b7 " + time(now->ProdTime) +
           " \u2192 " + time(next->ProdTime);
}

void TableUpgradePopupBehaviour::SetData(int tableId) {
    Open(tableId);
    const TableInstanceData& table = Screen().Player().GetPlayer().GetTable(tableId);
    const StructTable* row = table.DefData();
    ShowPrices(row != nullptr ? row->UpgradeNailsCost : 0, row != nullptr ? row->UpgradeGemCost : 0);
    if (Engine::TextLabel* label = NextLevelText.Get()) {
        const auto& tables = GameDefinitions::Singleton().Tables;
        // Level + 1 would overflow at the largest int, which is undefined for signed numbers, so
        // that level counts as having no next one. Otherwise a table at level 3 is compared with
        // its row for level 4.
        const bool hasNext = tables && table.Level < std::numeric_limits<int>::max();
        const StructTable* next = hasNext ? tables->GetByLevel(table.TableId, table.Level + 1) : nullptr;
        // Set even when there is no next row: Comparison then returns an empty text, which clears
        // the line of an earlier table.
        label->SetText(Comparison(row, next));
    }
}

void TableUpgradePopupBehaviour::OnClickedUpgradeCoins() {
    Screen().Player().CommandUpgradeTable(_tableId, false);
    GetSceneObject().SetActive(false);
}

void TableUpgradePopupBehaviour::OnClickedUpgradeGems() {
    Screen().Player().CommandUpgradeTable(_tableId, true);
    GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
