#pragma once

#include <string>
#include <string_view>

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
    // Set where the picture alone is too small to tell rocket parts, XP and nails apart (the mission
    // cards): the amount then carries the item's short name ("50 XP"), fitted to the label.
    bool ShowUnit = false;

    // The short name written after an amount of the item ("XP"); empty for the others, whose pictures
    // say it.
    static std::string_view UnitOf(ItemType itemType);

    // An item: its icon and the amount through the number formatter ("1.5K").
    void SetData(ItemType itemType, int value);
    // A dog of a definition and rarity; the count as a plain integer.
    void SetData(int dogDefId, int rarity, int value);

protected:
    // A named amount is fitted again when its box changes (a landscape window lays it out anew).
    void LateUpdate() override;

private:
    void FitNamedAmount();

    // The label's own font size, taken before the first fit shrinks it.
    float _valueFontSize = 0.0f;
    // The named amount shown and the box width it was fitted to (0: nothing named to fit).
    std::string _amount;
    std::string_view _unit;
    float _fittedWidth = 0.0f;
};

}  // namespace Tavlin
