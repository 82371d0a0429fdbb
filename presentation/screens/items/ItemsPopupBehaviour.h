#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/BasePopupBehaviour.h"

namespace Engine {
class LayoutGroup;
struct ObjectTemplate;
}  // namespace Engine

namespace Tavlin {

class ItemViewBehaviour;

// The list of the player's items with their amounts; rebuilt on every show.
class ItemsPopupBehaviour : public BasePopupBehaviour {
public:
    std::shared_ptr<const Engine::ObjectTemplate> ItemViewBehaviourTemplate;
    Engine::Ref<Engine::LayoutGroup> ItemsContainer;

    void Show() override;
    void Hide() override;
    // Destroys every row shown.
    void Clear();
    // The rows now shown, in list order.
    std::vector<ItemViewBehaviour*> Items() const;

private:
    void AddView(int itemId);

    std::vector<Engine::Ref<ItemViewBehaviour>> _items;
};

}  // namespace Tavlin
