#pragma once

#include "engine/core/MathVector.h"

namespace Engine {

// A component that scrolls with the mouse wheel while the pointer is over it (desktop players).
// The pointer router calls the first one found from the UI object under the pointer upwards.
class ScrollWheelHandler {
public:
    virtual ~ScrollWheelHandler() = default;
    // Wheel steps this frame (y positive = away from the player).
    virtual void OnScrollWheel(const Vector2& steps) = 0;
};

}  // namespace Engine
