#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Fades and switches a whole UI subtree: its alpha multiplies into every graphic below it, and it can
// make the subtree ignore input (not interactable) or let pointers pass through it (no raycast
// blocking). Nested groups multiply, unless a group ignores its parents.
class AlphaGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

}  // namespace Engine
