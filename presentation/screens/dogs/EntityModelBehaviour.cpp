/*
 * Shows or hides a speech bubble: ShowText activates the bubble before replacing its text,
 * HideText only deactivates it, and an unset reference is skipped in both.
 */
#include "presentation/screens/dogs/EntityModelBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/world/WorldSprite.h"

namespace Tavlin {

void EntityModelBehaviour::ShowText(std::string text) {
    if (Engine::SceneObject* bubble = SpeechBubble.Get())
        bubble->SetActive(true);
    if (Engine::WorldText* label = SpeechBubbleText.Get())
        label->Text = std::move(text);
}

void EntityModelBehaviour::HideText() {
    if (Engine::SceneObject* bubble = SpeechBubble.Get())
        bubble->SetActive(false);
}

}  // namespace Tavlin
