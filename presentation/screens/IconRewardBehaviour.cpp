/*
 * Shows a reward as either an item or a dog. Each SetData overload switches one icon on and the
 * other off, so the same object can be given either kind in turn.
 */
#include "presentation/screens/IconRewardBehaviour.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/screens/DogGraphics.h"
#include "presentation/screens/IconDogBehaviour.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void IconRewardBehaviour::SetData(ItemType itemType, int value) {
    if (IconDogBehaviour* dog = IconDog.Get())
        dog->GetSceneObject().SetActive(false);
    if (Engine::Image* icon = IconItem.Get()) {
        icon->GetSceneObject().SetActive(true);
        icon->SetSprite(DogGraphics::ItemIcon(itemType));
    }
    // Item amounts can be large and go through the formatter, while the dog overload writes its
    // count out in full.
    if (Engine::TextLabel* label = Value.Get())
        label->SetText(NumberFormatter::ToFormattedString(value));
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
