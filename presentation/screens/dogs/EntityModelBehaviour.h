#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class WorldText;
}  // namespace Engine

namespace Tavlin {

// On a dog model: its speech bubble.
class EntityModelBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> SpeechBubble;
    Engine::Ref<Engine::WorldText> SpeechBubbleText;

    void ShowText(std::string text);
    void HideText();
};

}  // namespace Tavlin
