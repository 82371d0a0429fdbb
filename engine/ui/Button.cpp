/*
 * Marks each click as used, even while disabled; Press alone decides whether listeners run.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    eventData.Used = true;
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

}  // namespace Engine
