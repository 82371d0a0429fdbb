#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AlphaGroup;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// A short text floated over the screen: opaque for the first three quarters of its time, then fading
// out. The last one created is the one FloatingNotificationTextProvider shows texts on.
class FloatingNotificationTextBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::AlphaGroup> CanvasGroupComponent;
    float dieAt = 0.0f;
    float startAt = 0.0f;
    Engine::Ref<Engine::TextLabel> TextComponent;

    void ShowText(const std::string& text, float duration);
    // Where the game time lies between startAt and dieAt, 0..1.
    float NormalizedLifetime() const;

protected:
    void Awake() override;
    void Update() override;
};

class FloatingNotificationTextProvider {
public:
    static inline Engine::Ref<FloatingNotificationTextBehaviour> active;

    static void RegisterBehaviour(FloatingNotificationTextBehaviour& behaviour) { active = behaviour; }
    // Shows the text on the active one, or logs "There is no FloatingNotificationText assigned".
    static void ShowText(const std::string& text, float duration);
};

}  // namespace Tavlin
