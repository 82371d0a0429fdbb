#pragma once

#include <cstdint>

#include "engine/core/MathVector.h"
#include "engine/input/Touch.h"

namespace Tavlin::Input {

// One finger of the current frame as the recognisers see it: its id and its position in pixels
// (origin bottom-left, y up). InputGestures reuses these objects from frame to frame.
struct InputGesturesTouch {
    static constexpr std::int32_t InvalidId = -1;

    std::int32_t Id = InvalidId;
    Engine::Vector2 Position;

    void Init(const Engine::Touch& touch) {
        Id = touch.FingerId;
        Position = {touch.Position.X, touch.Position.Y};
    }
    void Init(std::int32_t id, const Engine::Vector2& position) {
        Id = id;
        Position = position;
    }
};

}  // namespace Tavlin::Input
