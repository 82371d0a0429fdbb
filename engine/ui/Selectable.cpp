/*
 * Works out whether a control can be used and shows its state as a tint on a graphic. Pointer,
 * hover and disable calls update the flags and apply the tint at once, and LateUpdate applies it
 * again each frame because enclosing groups can change without telling the control.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        _pressed = false;
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    // Walks from this object up to the root. One enabled, non-interactable group is enough to
    // block; a group that ignores its parents ends the walk, but only after the other groups on
    // the same object were checked.
    for (const SceneObject* node = &GetSceneObject(); node != nullptr; node = node->Parent()) {
        bool stop = false;
        bool blocked = false;
        node->ForEachComponent<AlphaGroup>([&](const AlphaGroup& group) {
            if (!group.IsActiveAndEnabled()) {
                return true;
            }
            if (!group.Interactable) {
                blocked = true;
                return false;
            }
            stop = stop || group.IgnoreParentGroups;
            return true;
        });
        if (blocked) {
            return false;
        }
        if (stop) {
            break;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) {
        return graphic;
    }
    return GetSceneObject().GetComponent<Graphic>();
}

void Selectable::SetHovered(bool hovered) {
    if (hovered != _hovered) {
        _hovered = hovered;
        ApplyTint();
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        _pressed = true;
    }
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Graphic* graphic = TargetGraphic()) {
        Color tint = Colors.Normal;
        // Order sets the priority: disabled hides pressed, and pressed hides highlighted.
        if (!IsInteractable()) {
            tint = Colors.Disabled;
        } else if (_pressed) {
            tint = Colors.Pressed;
        } else if (_hovered) {
            tint = Colors.Highlighted;
        }
        graphic->SetStateTint(tint);
    }
}

}  // namespace Engine
