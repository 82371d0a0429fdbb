#pragma once

#include "engine/core/MathRect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <optional>

namespace Engine {

// One active UI object as the last layout pass saw it. Rectangles are output pixels with the origin at
// the bottom-left. The references read as empty once their object is destroyed (the list is kept from
// pass to pass and rebuilt after the next change).
struct UiElement {
    Ref<SceneObject> Object;
    Ref<Canvas> OwnerCanvas;
    int Depth = 0;
    Rect PixelRect;
    // Alpha, interactable and raycast blocking inherited through alpha groups.
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    // Where drawing and hits are limited by enclosing masks.
    std::optional<Rect> Clip;
    // Pixels per canvas unit at this object (includes its own and its parents' scales).
    float Scale = 1.0f;
};

}  // namespace Engine
