/*
 * Draws one row of an item list and keeps it in step with the player's stock. Both SetData forms
 * record which amount to show and then call Refresh, which looks the item up by id again on every
 * call, so the row holds no reference into the player's data. The developer button adds to the
 * stock and refreshes the same way.
 */
#include "presentation/screens/items/ItemViewBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/dogs/DogGraphics.h"

namespace Tavlin {

void ItemViewBehaviour::AfterGameContextReady() {
    if (Engine::SceneObject* add = DevAdd.Get())
        add->SetActive(Screen().IsDevPanelEnabled());
}

void ItemViewBehaviour::SetData(int itemId) {
    _itemId = itemId;
    _isValue = false;
    Refresh();
}

void ItemViewBehaviour::SetData(int itemId, int value) {
    _isValue = true;
    _value = value;
    _itemId = itemId;
    Refresh();
}

void ItemViewBehaviour::Refresh() {
    // Id 0 means no item has been bound yet, so the row is left untouched.
    if (_itemId == 0)
        return;
    ItemInstanceData& item = Screen().Player().GetPlayer().GetItem(_itemId);
    const int amount = _isValue ? _value : item.Value;
    const StructItem* row = item.DefData();
    if (Engine::TextLabel* text = Text.Get())
        text->SetText((row != nullptr ? row->Name : std::string()) + " - " + std::to_string(amount));
    if (Engine::Image* icon = Icon.Get()) {
        auto sprite = DogGraphics::ItemIcon(_itemId);
        icon->SetSprite(sprite);
        icon->SetFillWithoutSprite(false);
    }
}

void ItemViewBehaviour::OnClickDevAdd() {
    if (_itemId == 0)
        return;
    ItemInstanceData& item = Screen().Player().GetPlayer().GetItem(_itemId);
    // The amount is 1.1 times the present value, cut to a whole number, and at least 10: 100 gives
    // 110, 3 gives 10.
    const int amount = static_cast<int>(std::max(static_cast<float>(item.Value) * 1.1f, 10.0f));
    Screen().Model().DevCommandAddItem(amount, item);
    Refresh();
}

}  // namespace Tavlin
