#pragma once

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Engine {

class AlphaGroup;

// Tints a control's graphic shows in each state (multiplied into the graphic's colour).
struct SelectableColors {
    Color Normal = Color::White();
    Color Highlighted = Color{0.93f, 0.93f, 0.93f, 1.0f};
    Color Pressed = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color Disabled = Color{0.62f, 0.62f, 0.62f, 0.6f};
};

// The base of controls the player presses (buttons, sliders): the interactable switch, the pressed
// state while a pointer holds it, and the tint that shows both on its target graphic.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable itself and not switched off by an enclosing alpha group.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // Whether the mouse pointer rests over it (desktop); set by the display system.
    bool IsHovered() const { return _hovered; }
    void SetHovered(bool hovered);

    // The graphic that shows the state; the graphic on the same object when not set.
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    Graphic* TargetGraphic() const;
    SelectableColors Colors;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    // The alpha groups of this object and of its ancestors, nearest object first, each with the place
    // of its object in that chain. Found again only when the scene's structure has changed (groups
    // added or removed, objects moved), so that the per-frame tint reads fields instead of searching.
    struct EnclosingGroup {
        Ref<AlphaGroup> Group;
        int Level = 0;
    };
    void FindEnclosingGroups() const;

    Ref<Graphic> _targetGraphic;
    mutable std::vector<EnclosingGroup> _groups;
    mutable Ref<Graphic> _ownGraphic;
    mutable std::uint64_t _foundForStructure = 0;
    mutable bool _found = false;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace Engine
