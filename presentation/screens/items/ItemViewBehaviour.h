#pragma once

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// One row of the items list: "<item name> - <amount>", and in developer mode a button that adds some.
class ItemViewBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextLabel> Text;
    Engine::Ref<Engine::SceneObject> DevAdd;

    // The player's amount of the item.
    void SetData(int itemId);
    // A given amount instead of the player's.
    void SetData(int itemId, int value);
    void Refresh();
    void OnClickDevAdd();
    int ItemId() const { return _itemId; }

protected:
    void AfterGameContextReady() override;

private:
    bool _isValue = false;
    int _value = 0;
    int _itemId = 0;
};

}  // namespace Tavlin
