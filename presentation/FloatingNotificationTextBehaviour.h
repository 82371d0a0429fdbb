#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AlphaGroup;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class BasePopupBehaviour;

// A short text floated over the screen: opaque for the first three quarters of its time, then fading
// out. The last one created is the one FloatingNotificationTextProvider shows texts on.
class FloatingNotificationTextBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::AlphaGroup> CanvasGroupComponent;
    float dieAt = 0.0f;
    float startAt = 0.0f;
    Engine::Ref<Engine::TextLabel> TextComponent;

    void ShowText(const std::string& text, float duration);
    // The same for a text about one screen (a locked button's reason): it goes at once when that
    // screen (the popup holding source, or the HUD when none does) closes or another popup covers it.
    void ShowTextOver(const std::string& text, float duration, const Engine::SceneObject& source);
    // Where the game time lies between startAt and dieAt, 0..1.
    float NormalizedLifetime() const;

protected:
    void Awake() override;
    void Update() override;

private:
    // Whether the screen the text is about is still the top one.
    bool ScreenStillShown() const;

    // The text is about a screen: _screen is its popup, or none for the HUD.
    bool _aboutScreen = false;
    bool _onPopup = false;
    Engine::Ref<BasePopupBehaviour> _screen;
};

class FloatingNotificationTextProvider {
public:
    static inline Engine::Ref<FloatingNotificationTextBehaviour> active;

    static void RegisterBehaviour(FloatingNotificationTextBehaviour& behaviour) { active = behaviour; }
    // Shows the text on the active one, or logs "There is no FloatingNotificationText assigned".
    static void ShowText(const std::string& text, float duration);
    static void ShowTextOver(const std::string& text, float duration, const Engine::SceneObject& source);
};

}  // namespace Tavlin
