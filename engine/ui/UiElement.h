#pragma once

#include "engine/core/MathRect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <optional>

namespace Engine {

class Canvas;

// One active UI object as the last layout pass saw it. Rectangles are output pixels with the origin at
// the bottom-left. The object pointer is only valid until the scene changes (a scene unloads in the
// middle of a frame); Handle tells whether it still is. The UI system rebuilds the list every pass.
struct UiElement {
    SceneObject* Object = nullptr;
    Ref<SceneObject> Handle;
    Canvas* OwnerCanvas = nullptr;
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
