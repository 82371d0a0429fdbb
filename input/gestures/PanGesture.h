#pragma once

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// A one-finger drag: recognised once the finger has moved farther than the threshold from where it
// went down, then reports every processed frame until the finger lifts or a second one joins.
class PanGesture : public AbstractGesture {
public:
    static constexpr float MinPanDistancePixels = 10.0f;

    explicit PanGesture(InputEnabledCheck inputEnabledCheck = {});

    Engine::SignalView<PanGesture&> GestureRecognizedEvent() { return _gestureRecognized; }
    Engine::SignalView<PanGesture&> GestureDraggingEvent() { return _gestureDragging; }
    Engine::SignalView<PanGesture&> GestureCompleteEvent() { return _gestureComplete; }

    // The threshold in screen units.
    void SetMinPanDistance(float screenUnits) { _minPanDistancePixels = ScreenPercentsToPixels(screenUnits); }

    Engine::Vector2 DragStartPosition() const { return PixelsToScreenPercents(_beginPosition); }
    Engine::Vector2 DragPreviousPosition() const { return PixelsToScreenPercents(_previousPosition); }
    Engine::Vector2 DragCurrentPosition() const { return PixelsToScreenPercents(_currentPosition); }
    Engine::Vector2 DragStartPositionPixels() const { return _beginPosition; }
    Engine::Vector2 DragPreviousPositionPixels() const { return _previousPosition; }
    Engine::Vector2 DragCurrentPositionPixels() const { return _currentPosition; }

    void ProcessTouches(GestureTouches touches, float now) override;

private:
    float _minPanDistancePixels = MinPanDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    Engine::Vector2 _beginPosition;
    Engine::Vector2 _previousPosition;
    Engine::Vector2 _currentPosition;
    Engine::Signal<PanGesture&> _gestureRecognized;
    Engine::Signal<PanGesture&> _gestureDragging;
    Engine::Signal<PanGesture&> _gestureComplete;
};

}  // namespace Tavlin::Input
