#pragma once

#include "engine/core/MathRect.h"

#include <optional>

namespace Engine {

class Canvas;
class SceneObject;

// One active UI object as the last layout pass saw it. Rectangles are output pixels with the origin at
// the bottom-left. The object pointer is only valid until the scene changes; the UI system rebuilds
// the list every pass.
struct UiElement {
    SceneObject* Object = nullptr;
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
