#pragma once

#include "engine/core/MathVector.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A pressable control: a click (press and release on it without dragging) calls the OnClick listeners
// while it is interactable. While a pointer holds it, it shrinks a little (PressedScale) and comes back
// on release, so every press is answered at once.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> OnClick;
    // The size while held, relative to its own; 1 keeps it still.
    float PressedScale = 0.94f;
    // Larger buttons (a backdrop or a card that closes on a tap) stay still: canvas units per side.
    static constexpr float LargestShrinking = 700.0f;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Held and shown smaller (or let go this frame, while the last layout still shows it smaller).
    bool IsShrunk() const { return _shrunk || _releasedThisFrame; }
    // Clicks it as a pointer would (tests, keyboard shortcuts); does nothing when not interactable.
    void Press();

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Release();

    bool _shrunk = false;
    bool _releasedThisFrame = false;
    Vector3 _restScale = Vector3::One();
};

}  // namespace Engine
