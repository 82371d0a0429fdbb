#pragma once

#include <cstdint>

#include "engine/core/MathVector.h"

namespace Engine {

// What a pointer hook is told about the press, release, click or drag it receives. Positions are in
// output pixels with the origin at the bottom-left corner.
struct PointerEventData {
    std::int32_t PointerId = 0;
    Vector2 Position;
    // Where the pointer went down.
    Vector2 PressPosition;
    // Movement since the previous drag report.
    Vector2 Delta;
    int ClickCount = 0;
    bool Dragging = false;
    // Set by a handler that consumed the event.
    bool Used = false;
};

}  // namespace Engine
