#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A pressable control: a click (press and release on it without dragging) calls the OnClick listeners
// while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a pointer would (tests, keyboard shortcuts); does nothing when not interactable.
    void Press();
};

}  // namespace Engine
