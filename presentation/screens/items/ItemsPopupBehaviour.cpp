/*
 * Builds one row per item when the popup opens and destroys them when it closes. Show clears what
 * is left, adds a row for each item the player holds and, with the developer panel on, for each
 * defined item not yet listed. AddView creates the row under the container and records a reference
 * that Clear and Items later walk.
 */
#include "presentation/screens/items/ItemsPopupBehaviour.h"

#include <algorithm>

#include "definitions/GameDefinitions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/items/ItemViewBehaviour.h"

namespace Tavlin {

void ItemsPopupBehaviour::Show() {
    BasePopupBehaviour::Show();
    // Clearing first keeps a second Show without a Hide between from doubling the rows.
    Clear();
    if (!ItemViewBehaviourTemplate || !ItemsContainer)
        return;
    const auto& items = Screen().Player().GetPlayer().SessionData.ItemInstances;
    // The ids are copied out, so rows are not created while walking the player's own list; the
    // copy also serves the duplicate test below.
    std::vector<int> shown;
    for (const ItemInstanceData& item : items)
        shown.push_back(item.Id);
    for (const int id : shown)
        AddView(id);
    const auto& definitions = GameDefinitions::Singleton().Items;
    if (Screen().IsDevPanelEnabled() && definitions) {
        for (const StructItem& row : definitions->Data) {
            if (std::find(shown.begin(), shown.end(), row.Id) == shown.end())
                AddView(row.Id);
        }
    }
}

void ItemsPopupBehaviour::AddView(int itemId) {
    Engine::SceneObject& parent = ItemsContainer->GetSceneObject();
    auto& view =
        GetSceneObject().GetWorld().InstantiateAs<ItemViewBehaviour>(*ItemViewBehaviourTemplate, &parent);
    view.SetData(itemId);
    _items.emplace_back(view);
}

void ItemsPopupBehaviour::Hide() {
    Clear();
    BasePopupBehaviour::Hide();
}

void ItemsPopupBehaviour::Clear() {
    for (const auto& item : _items) {
        // A row destroyed elsewhere leaves an empty reference, which is skipped.
        if (ItemViewBehaviour* view = item.Get()) {
            // Out of the layout at once; the destroy itself waits for the end of the frame.
            view->GetSceneObject().SetActive(false);
            GetSceneObject().GetWorld().Destroy(view->GetSceneObject());
        }
    }
    _items.clear();
}

std::vector<ItemViewBehaviour*> ItemsPopupBehaviour::Items() const {
    std::vector<ItemViewBehaviour*> views;
    for (const auto& item : _items) {
        if (ItemViewBehaviour* view = item.Get())
            views.push_back(view);
    }
    return views;
}

}  // namespace Tavlin
