#pragma once

#include "engine/core/Ref.h"
#include "model/ItemType.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class IconDogBehaviour;

// A reward icon: an item with its amount, or a dog with a count.
class IconRewardBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::Image> IconItem;
    Engine::Ref<IconDogBehaviour> IconDog;
    Engine::Ref<Engine::TextLabel> Value;

    // An item: its icon and the amount through the number formatter ("1.5K").
    void SetData(ItemType itemType, int value);
    // A dog of a definition and rarity; the count as a plain integer.
    void SetData(int dogDefId, int rarity, int value);
};

}  // namespace Tavlin
