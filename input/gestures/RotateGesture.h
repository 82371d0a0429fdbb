#pragma once

#include <array>

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// A two-finger twist: recognised once the line between the fingers has turned by more than
// MinAngleChange degrees, then reports every processed frame while both fingers stay down.
class RotateGesture : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0f;

    explicit RotateGesture(InputEnabledCheck inputEnabledCheck = {});

    Engine::Signal<RotateGesture&> GestureRecognizedEvent;
    Engine::Signal<RotateGesture&> GestureDraggingEvent;
    Engine::Signal<RotateGesture&> GestureCompleteEvent;

    float MinAngleChange = 5.0f;

    // The pivot of the latest rotation step.
    Engine::Vector2 RotateCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    Engine::Vector2 RotateCenterPositionPixels() const { return _centerPositionPixels; }
    // Signed degrees from the current finger vector to the one at the start (positive when the start
    // lies counter-clockwise of now).
    float RotateAngleDegrees() const;
    // The same from the current finger vector to the previous one.
    float RotateDeltaAngleDegrees() const;

    void ProcessTouches(GestureTouches touches, float now) override;

private:
    void UpdatePositions(const InputGesturesTouch& first, const InputGesturesTouch& second);

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    std::array<Engine::Vector2, 2> _beginPositionPixels;
    std::array<Engine::Vector2, 2> _previousPositionPixels;
    std::array<Engine::Vector2, 2> _currentPositionPixels;
    Engine::Vector2 _centerPositionPixels;
};

}  // namespace Tavlin::Input
