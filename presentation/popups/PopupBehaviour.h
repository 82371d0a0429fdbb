#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AlphaGroup;
class Animator;
class Button;
}  // namespace Engine

namespace Tavlin {

// What a caller hands a popup it opens; the base ignores it, subclasses read what they expect.
using PopupArgs = std::vector<std::any>;

// A popup of the framework controller: opened and closed by type through the PopupManager. Opening
// plays the animation state "PopupOpen"; closing makes it ignore input and plays "PopupClose", whose
// end state "Close" deactivates it. Opening again during the close cancels the close.
class PopupBehaviour : public Engine::Component {
public:
    static constexpr const char* OpenState = "PopupOpen";
    static constexpr const char* CloseState = "PopupClose";
    static constexpr const char* ClosedState = "Close";

    // Set in the builder, or found on the popup or its children on first use.
    Engine::Ref<Engine::Animator> MainAnimator;
    // Every button that closes the popup; wired when the popup is created.
    std::vector<Engine::Ref<Engine::Button>> CloseButtons;

    bool IsClosing() const { return _isClosing; }
    void SetIsClosing(bool value) { _isClosing = value; }
    // The animation state machine plays "PopupClose".
    bool IsPlayingClose() const;
    // Enabled and active in the hierarchy.
    bool IsVisible() const;

    virtual void OnOpenPopup(const PopupArgs& args);
    virtual void OnClosePopup();
    // The back button (Escape) while this is the top popup.
    virtual void OnBackButtonPressed() { OnClosePopup(); }

    void HandleCloseButtons();
    virtual void HandleCloseButton(Engine::Button* button);
    // Whether the popup's subtree takes input (through an alpha group added on first use).
    virtual void HandleInteractivity(bool value);
    virtual void PlayAnim(const std::string& name);
    bool IsPlayingAnim(const std::string& name) const;
    void SetActiveAsLastSibling();

protected:
    void Awake() override { HandleCloseButtons(); }
    void Update() override;

private:
    Engine::Animator* FindAnimator();

    Engine::Ref<Engine::AlphaGroup> _panelGroup;
    bool _isClosing = false;
};

// A popup that needs no code of its own.
class TemplatePopupBehaviour final : public PopupBehaviour {};

}  // namespace Tavlin
