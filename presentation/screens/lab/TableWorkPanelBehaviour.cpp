/*
 * Shows the dog working at a table, or its finished run, with yield and progress. SetData decides
 * whether there is anything to show, fills the fixed texts and tells the caller by its result.
 * Update then only moves the bar and the time while a production runs. A change from running to
 * finished reaches the title and yield only through another SetData.
 */
#include "presentation/screens/lab/TableWorkPanelBehaviour.h"

#include "definitions/DefinitionRows.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/DogGraphics.h"
#include "presentation/screens/lab/ProductionCountdown.h"
#include "utils/formatting/NumberFormatter.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

std::string TableWorkPanelBehaviour::TitleFor(const std::string& dogName, bool finished) {
    return dogName + (finished ? " has finished" : " is at work");
}

// For 40 coins a running table reads "+40 coins when done" and a finished one "40 coins to claim".
std::string TableWorkPanelBehaviour::YieldFor(int coins, bool finished) {
    const std::string amount = NumberFormatter::ToFormattedString(coins);
    return finished ? amount + " coins to claim" : "+" + amount + " coins when done";
}

// Returns true when the panel is shown and false when it was hidden.
bool TableWorkPanelBehaviour::SetData(int tableId) {
    _tableId = tableId;
    PlayerData& player = Screen().Player().GetPlayer();
    const TableInstanceData& table = player.GetTable(tableId);
    const bool working = table.ProductionEnd() > 0;
    const EntityInstanceData* dog = player.GetEntity(table.EntityInstanceId);
    const StructDog* dogRow = dog != nullptr ? dog->DefData() : nullptr;
    // The panel needs an unlocked table, a run that is going on or finished, and a dog whose
    // definition row exists. Past this check dogRow is not null and is used without further tests.
    if (!table.Unlocked || (!working && !table.Finished) || dogRow == nullptr) {
        Hide();
        return false;
    }
    GetSceneObject().SetActive(true);
    if (Engine::Image* picture = DogPicture.Get())
        picture->SetSprite(DogGraphics::FullSprite(dogRow));
    if (Engine::TextLabel* title = Title.Get())
        title->SetText(TitleFor(dogRow->Name, table.Finished));
    const StructTable* row = table.DefData();
    if (Engine::TextLabel* yield = YieldText.Get())
        yield->SetText(YieldFor(row != nullptr ? row->ProdAmount : 0, table.Finished));
    // Called here as well because Update skips a table without a running production, so a finished
    // run gets its full bar and "Done" from this call.
    RefreshProgress(table);
    return true;
}

void TableWorkPanelBehaviour::Hide() {
    // Skips the call when the panel is already off, so hiding repeatedly changes nothing.
    if (GetSceneObject().ActiveSelf())
        GetSceneObject().SetActive(false);
}

void TableWorkPanelBehaviour::Update() {
    // Updates can come before SetData has named a table or before the context exists; both are
    // needed for the lookup below.
    if (_tableId == 0 || !HasContext())
        return;
    const TableInstanceData& table = Screen().Player().GetPlayer().GetTable(_tableId);
    if (table.ProductionEnd() > 0)
        RefreshProgress(table);
}

void TableWorkPanelBehaviour::RefreshProgress(const TableInstanceData& table) {
    const double now = TimeUtils::CurrentTimestamp();
    // The bar fills as the work goes on; a finished run shows it full.
    const float done = table.Finished ? 1.0f : 1.0f - ProductionCountdown::RemainingFraction(table, now);
    if (Engine::Slider* progress = Progress.Get())
        progress->SetValueWithoutNotify(done);
    if (Engine::TextLabel* time = TimeText.Get()) {
        time->SetText(table.Finished
                          ? std::string("Done")
                          : TimeUtils::FormatRemainingTime(ProductionCountdown::RemainingSeconds(table, now),
                                                           TimeUtils::FormatTimePreset::Standard) +
                                " left");
    }
}

}  // namespace Tavlin
