#pragma once

#include <array>

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// A two-finger pinch: recognised once the separation of the fingers has changed by more than the
// threshold, then reports every processed frame while both fingers stay down. The centre is the point
// that stays fixed between the previous and the current finger positions.
class ZoomGesture : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0f;
    static constexpr float MinDistanceChangePixels = 10.0f;

    explicit ZoomGesture(InputEnabledCheck inputEnabledCheck = {});

    Engine::Signal<ZoomGesture&> GestureRecognizedEvent;
    Engine::Signal<ZoomGesture&> GestureDraggingEvent;
    Engine::Signal<ZoomGesture&> GestureCompleteEvent;

    void SetMinDistanceChange(float screenUnits) {
        _minDistanceChangePixels = ScreenPercentsToPixels(screenUnits);
    }
    Engine::Vector2 ZoomCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    Engine::Vector2 ZoomCenterPositionPixels() const { return _centerPositionPixels; }
    // Current separation over the one at the start / at the previous frame.
    float ZoomFactor() const;
    float ZoomDeltaFactor() const;

    void ProcessTouches(GestureTouches touches, float now) override;

private:
    void UpdatePositions(const InputGesturesTouch& first, const InputGesturesTouch& second);

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    float _minDistanceChangePixels = MinDistanceChangePixels;
    std::array<Engine::Vector2, 2> _beginPositionPixels;
    float _beginDistancePixels = 0.0f;
    std::array<Engine::Vector2, 2> _previousPositionPixels;
    std::array<Engine::Vector2, 2> _currentPositionPixels;
    Engine::Vector2 _centerPositionPixels;
};

}  // namespace Tavlin::Input
