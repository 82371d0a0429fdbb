#pragma once

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// A one-finger flick in a set direction: recognised once the finger is far enough from where it went
// down, moving within the accepted angle of the direction and fast enough on average.
class SwipeGesture : public AbstractGesture {
public:
    // Directions for a bottom-left origin: "up to down" is towards negative y.
    enum class Direction : std::int32_t {
        FromLeftToRight = 0,
        FromRightToLeft = 1,
        FromUpToDown = 2,
        FromDownToUp = 3
    };

    static constexpr float MinSwipeDistancePixels = 10.0f;
    static constexpr float MinSwipeSpeedPixelsPerSecond = 10.0f;
    static constexpr float MinSwipeAngleCos = 0.8f;

    explicit SwipeGesture(InputEnabledCheck inputEnabledCheck = {});

    Engine::SignalView<SwipeGesture&> GestureRecognizedEvent() { return _gestureRecognized; }
    Engine::SignalView<SwipeGesture&> GestureDraggingEvent() { return _gestureDragging; }
    Engine::SignalView<SwipeGesture&> GestureCompleteEvent() { return _gestureComplete; }

    Direction SwipeDirection = Direction::FromLeftToRight;

    // The unit vector of a direction.
    static Engine::Vector2 DirectionVector(Direction direction);

    void SetMinSwipeDistance(float screenUnits) {
        _minSwipeDistancePixels = ScreenPercentsToPixels(screenUnits);
    }
    void SetMinSwipeSpeed(float screenUnitsPerSecond) {
        _minSwipeSpeedPixelsPerSecond = ScreenPercentsToPixels(screenUnitsPerSecond);
    }
    Engine::Vector2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    Engine::Vector2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }
    Engine::Vector2 DragDelta() const { return PixelsToScreenPercents(_currentPosition - _beginPosition); }

    void ProcessTouches(GestureTouches touches, float now) override;

private:
    float _minSwipeSpeedPixelsPerSecond = MinSwipeSpeedPixelsPerSecond;
    float _minSwipeDistancePixels = MinSwipeDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    Engine::Vector2 _beginPosition;
    float _beginTime = 0.0f;
    Engine::Vector2 _currentPosition;
    Engine::Signal<SwipeGesture&> _gestureRecognized;
    Engine::Signal<SwipeGesture&> _gestureDragging;
    Engine::Signal<SwipeGesture&> _gestureComplete;
};

}  // namespace Tavlin::Input
