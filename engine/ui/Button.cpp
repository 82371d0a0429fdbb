/*
 * Turns pointer events into clicks and a temporary shrink: pressing saves the local scale and
 * reduces it, while release or disabling puts the saved scale back.
 */
#include "engine/ui/Button.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    eventData.Used = true;
    Press();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    const RectTransform* rect = GetSceneObject().GetRectTransform();
    const bool small = rect == nullptr || (rect->GetRect().Width <= LargestShrinking &&
                                           rect->GetRect().Height <= LargestShrinking);
    // Without the _shrunk check, a second press while held would save the reduced scale as the
    // resting one, and 0.94 would compound to about 0.88.
    if (IsPressed() && !_shrunk && PressedScale != 1.0f && small) {
        _restScale = GetTransform().LocalScale();
        _shrunk = true;
        GetTransform().SetLocalScale(_restScale * PressedScale);
    }
}

void Button::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    Release();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void Button::Release() {
    if (!_shrunk) {
        return;
    }
    _shrunk = false;
    // Keeps IsShrunk true until LateUpdate, although the scale is restored at once.
    _releasedThisFrame = true;
    GetTransform().SetLocalScale(_restScale);
}

void Button::LateUpdate() {
    Selectable::LateUpdate();
    _releasedThisFrame = false;
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

}  // namespace Engine
