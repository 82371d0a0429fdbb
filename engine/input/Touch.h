#pragma once

#include <cstdint>

namespace Engine {

// Stage of a touch within the frame it is reported in.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A 2D position or offset in output pixels with the origin at the bottom-left corner, y growing up.
struct PixelPoint {
    float X = 0.0f;
    float Y = 0.0f;
    bool operator==(const PixelPoint&) const = default;
};

// One finger (or the simulated mouse finger) as seen in the current frame.
struct Touch {
    std::int32_t FingerId = 0;
    PixelPoint Position;
    // Movement since the previous frame.
    PixelPoint DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

}  // namespace Engine
