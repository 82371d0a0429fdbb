#include "presentation/screens/rewards/IconRewardBehaviour.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/screens/common/LabelFit.h"
#include "presentation/screens/dogs/DogGraphics.h"
#include "presentation/screens/dogs/IconDogBehaviour.h"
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
    _fittedWidth = 0.0f;
    if (unit.empty()) {
        label->SetText(amount);
        return;
    }
    _amount = amount;
    _unit = unit;
    FitNamedAmount();
}

void IconRewardBehaviour::FitNamedAmount() {
    Engine::TextLabel* label = Value.Get();
    const Engine::RectTransform* box =
        label != nullptr ? label->GetSceneObject().GetRectTransform() : nullptr;
    if (box == nullptr)
        return;
    if (_valueFontSize <= 0.0f)
        _valueFontSize = label->FontSize();
    // Named only at the label's own size: shrunk, the strip's text falls under a readable size on small
    // windows. Where it does not fit (a landscape window's narrower strip), the number alone is shown.
    FitLabelText(*label, _amount + " " + std::string(_unit), _valueFontSize, _valueFontSize);
    const Engine::Rect strip = box->GetRect();
    if (label->RenderedWidth() > strip.Width || label->RenderedHeight() > strip.Height)
        FitLabelText(*label, _amount, _valueFontSize, _valueFontSize * 0.7f);
    _fittedWidth = box->GetRect().Width;
}

void IconRewardBehaviour::LateUpdate() {
    if (_fittedWidth <= 0.0f)
        return;
    const Engine::TextLabel* label = Value.Get();
    const Engine::RectTransform* box =
        label != nullptr ? label->GetSceneObject().GetRectTransform() : nullptr;
    if (box != nullptr && box->GetRect().Width != _fittedWidth)
        FitNamedAmount();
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
        dog->SetDataOffer(dogDefId, rarity);
    }
    if (Engine::Image* icon = IconItem.Get())
        icon->GetSceneObject().SetActive(false);
    if (Engine::TextLabel* label = Value.Get())
        label->SetText(std::to_string(value));
}

}  // namespace Tavlin
