#include "presentation/screens/IconRewardBehaviour.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/screens/DogGraphics.h"
#include "presentation/screens/IconDogBehaviour.h"
#include "presentation/screens/LabelFit.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void IconRewardBehaviour::SetData(ItemType itemType, int value) {
    if (IconDogBehaviour* dog = IconDog.Get())
        dog->GetSceneObject().SetActive(false);
    if (Engine::Image* icon = IconItem.Get()) {
        icon->GetSceneObject().SetActive(true);
        icon->SetSprite(DogGraphics::ItemIcon(itemType));
    }
    Engine::TextLabel* label = Value.Get();
    if (label == nullptr)
        return;
    const std::string amount = NumberFormatter::ToFormattedString(value);
    const std::string_view unit = ShowUnit ? UnitOf(itemType) : std::string_view();
    if (unit.empty()) {
        label->SetText(amount);
        return;
    }
    if (_valueFontSize <= 0.0f)
        _valueFontSize = label->FontSize();
    FitLabelText(*label, amount + " " + std::string(unit), _valueFontSize, _valueFontSize * 0.7f);
}

std::string_view IconRewardBehaviour::UnitOf(ItemType itemType) {
    switch (itemType) {
        case ItemType::XP:
            return "XP";
        // "parts" and "nails" do not fit a reward's strip at a readable size on a small window; their
        // pictures (a rocket fin, a nail) tell them apart from the XP bulb once it is named.
        default:
            return {};
    }
}

void IconRewardBehaviour::SetData(int dogDefId, int rarity, int value) {
    if (IconDogBehaviour* dog = IconDog.Get()) {
        dog->GetSceneObject().SetActive(true);
        // The nested icon draws the dog itself from the definition id and rarity.
        dog->SetDataOffer(dogDefId, rarity);
    }
    if (Engine::Image* icon = IconItem.Get())
        icon->GetSceneObject().SetActive(false);
    if (Engine::TextLabel* label = Value.Get())
        label->SetText(std::to_string(value));
}

}  // namespace Tavlin
