/*
 * Keeps a control's interactable, pressed and hovered flags and turns them into one tint on its
 * target graphic. The setters and pointer handlers update a flag and then call ApplyTint, which
 * asks IsInteractable and TargetGraphic. Both of those can read a shared cache of enclosing groups
 * and own graphic, which FindEnclosingGroups brings up to date before use.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        _pressed = false;
    }
    ApplyTint();
}

void Selectable::FindEnclosingGroups() const {
    const std::uint64_t structure = GetWorld().ChangeVersion(WorldChange::Structure);
    if (_found && _foundForStructure == structure)
        return;
    _groups.clear();
    int level = 0;
    for (const SceneObject* node = &GetSceneObject(); node != nullptr; node = node->Parent(), ++level) {
        node->ForEachComponent<AlphaGroup>([&](AlphaGroup& group) {
            // Groups on one object share a level, since the level counts objects and not groups;
            // IsInteractable needs this to finish an object before it stops.
            _groups.push_back({Ref<AlphaGroup>(group), level});
            return true;
        });
    }
    _ownGraphic = GetSceneObject().GetComponent<Graphic>();
    _foundForStructure = structure;
    _found = true;
}

bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    FindEnclosingGroups();
    // Object by object from this one up: a group switched off blocks; a group that ignores its parents
    // ends the walk after its own object's groups.
    bool stop = false;
    int level = 0;
    for (const EnclosingGroup& enclosing : _groups) {
        if (enclosing.Level != level) {
            if (stop) {
                break;
            }
            level = enclosing.Level;
        }
        const AlphaGroup* group = enclosing.Group.Get();
        if (group == nullptr || !group->IsActiveAndEnabled()) {
            continue;
        }
        if (!group->Interactable) {
            return false;
        }
        // With IgnoreParentGroups on a level 0 group, another level 0 group can still block, but
        // the first one at a higher level ends the walk.
        stop = stop || group->IgnoreParentGroups;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) {
        return graphic;
    }
    FindEnclosingGroups();
    return _ownGraphic.Get();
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
    // A group can change without calling this control, so the tint is worked out again each frame.
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Graphic* graphic = TargetGraphic()) {
        Color tint = Colors.Normal;
        // Disabled is tested first: a group switched off during a press leaves _pressed set, yet
        // the control must look disabled.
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
