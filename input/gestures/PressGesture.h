#pragma once

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// A tap, or several taps in a row at the same place (a double tap with RequiredPressCount 2). Each
// press must last between MinPressTime and MaxPressTime, the pauses at most MaxPauseTime, and every
// press must stay near the first one.
class PressGesture : public AbstractGesture {
public:
    static constexpr float MinPressDistancePixels = 10.0f;

    explicit PressGesture(InputEnabledCheck inputEnabledCheck = {});

    Engine::SignalView<PressGesture&> GestureRecognizedEvent() { return _gestureRecognized; }

    float MinPressTime = 0.0f;
    float MaxPressTime = 0.5f;
    float MaxPauseTime = 1.0f;
    int RequiredPressCount = 1;

    // How far a finger may be from the first press, in screen units.
    void SetMaxPressDistance(float screenUnits) {
        _maxPressDistancePixels = ScreenPercentsToPixels(screenUnits);
    }
    // Where the sequence's first press went down, in screen units.
    Engine::Vector2 Position() const { return PixelsToScreenPercents(_beginPosition); }
    Engine::Vector2 PositionPixels() const { return _beginPosition; }

    void ProcessTouches(GestureTouches touches, float now) override;

private:
    void BeginSequence(const InputGesturesTouch& touch, float now);

    float _maxPressDistancePixels = MinPressDistancePixels;
    std::int32_t _trackedId = InputGesturesTouch::InvalidId;
    float _beginTime = 0.0f;
    Engine::Vector2 _beginPosition;
    int _pressCount = 0;
    Engine::Signal<PressGesture&> _gestureRecognized;
};

}  // namespace Tavlin::Input
