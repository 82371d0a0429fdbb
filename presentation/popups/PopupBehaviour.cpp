/*
 * Runs a popup's open and close cycle through its animator and the _isClosing flag. Opening
 * activates the object, restores input and plays the open state; closing blocks input and plays
 * the close state, and Update deactivates the object once the animator reaches "Close". The flag
 * separates a visible popup that is open from one on its way out, which lets an opening interrupt
 * a close.
 */
#include "presentation/popups/PopupBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"

namespace Tavlin {

bool PopupBehaviour::IsVisible() const {
    return Enabled() && GetSceneObject().ActiveInHierarchy();
}

bool PopupBehaviour::IsPlayingClose() const {
    return IsPlayingAnim(CloseState);
}

void PopupBehaviour::HandleCloseButtons() {
    for (const auto& button : CloseButtons)
        HandleCloseButton(button.Get());
}

void PopupBehaviour::HandleCloseButton(Engine::Button* button) {
    if (button == nullptr)
        return;
    // Clearing first keeps repeated wiring from closing twice, but it also drops listeners that
    // others put on the button.
    button->OnClick.RemoveAllListeners();
    Engine::Ref<PopupBehaviour> self(*this);
    button->OnClick.AddListener([self] {
        if (PopupBehaviour* popup = self.Get())
            popup->OnClosePopup();
    });
}

void PopupBehaviour::HandleInteractivity(bool value) {
    if (!_panelGroup) {
        _panelGroup = GetSceneObject().GetComponent<Engine::AlphaGroup>();
        if (!_panelGroup)
            _panelGroup = GetSceneObject().AddComponent<Engine::AlphaGroup>();
    }
    _panelGroup->Interactable = value;
    _panelGroup->BlocksRaycasts = value;
}

Engine::Animator* PopupBehaviour::FindAnimator() {
    if (!MainAnimator)
        MainAnimator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    return MainAnimator.Get();
}

void PopupBehaviour::PlayAnim(const std::string& name) {
    if (Engine::Animator* animator = FindAnimator())
        animator->Play(name, 0);
}

// Being const, this looks the animator up without storing it in MainAnimator, unlike FindAnimator.
bool PopupBehaviour::IsPlayingAnim(const std::string& name) const {
    const Engine::Animator* animator = MainAnimator.Get();
    if (animator == nullptr)
        animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void PopupBehaviour::SetActiveAsLastSibling() {
    SetEnabled(true);
    GetSceneObject().SetActive(true);
    GetSceneObject().SetAsLastSibling();
}

void PopupBehaviour::OnOpenPopup(const PopupArgs&) {
    // A popup already open ignores the call, so it neither replays its animation nor moves to the
    // front. One that is still closing passes and is opened again.
    if (IsVisible() && !_isClosing)
        return;
    _isClosing = false;
    SetActiveAsLastSibling();
    HandleInteractivity(true);
    PlayAnim(OpenState);
}

void PopupBehaviour::OnClosePopup() {
    if (!IsVisible() || _isClosing)
        return;
    // The flag stays set after the object is deactivated; the next opening clears it.
    _isClosing = true;
    HandleInteractivity(false);
    PlayAnim(CloseState);
    // Without an animation state machine nothing would ever reach "Close": the popup would stay on screen
    // taking no input. It closes at once instead.
    if (FindAnimator() == nullptr)
        GetSceneObject().SetActive(false);
}

void PopupBehaviour::Update() {
    if (IsPlayingAnim(ClosedState))
        GetSceneObject().SetActive(false);
}

}  // namespace Tavlin
