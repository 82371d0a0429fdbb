/*
 * Recognises a quick one-finger stroke along the chosen direction, then reports the finger's
 * movement until it lifts or another joins. Distance is tested first, then direction, then average
 * speed since touch-down, and these tests differ in outcome: a wrong direction fails at once,
 * while too little distance or speed leaves the gesture waiting. Whether input is enabled is asked
 * only when the finger goes down.
 */
#include "input/gestures/SwipeGesture.h"

#include <utility>

namespace Tavlin::Input {

SwipeGesture::SwipeGesture(InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(std::move(inputEnabledCheck)) {}

Engine::Vector2 SwipeGesture::DirectionVector(Direction direction) {
    switch (direction) {
        case Direction::FromLeftToRight:
            return {1, 0};
        case Direction::FromRightToLeft:
            return {-1, 0};
        case Direction::FromUpToDown:
            return {0, -1};
        case Direction::FromDownToUp:
            return {0, 1};
    }
    // Reached only by a value outside the enum, which is treated as left to right.
    return {1, 0};
}

void SwipeGesture::ProcessTouches(GestureTouches touches, float now) {
    switch (_state) {
        case State::Ready:
            if (touches.size() == 1) {
                if (IsInputEnabled()) {
                    _trackedId = touches[0].Id;
                    _beginPosition = touches[0].Position;
                    _beginTime = now;
                    _state = State::Recognizing;
                } else {
                    _state = State::Failed;
                }
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch == nullptr || touches.size() != 1) {
                _state = State::Failed;
                break;
            }
            const Engine::Vector2 movement = touch->Position - _beginPosition;
            const float distance = movement.Length();
            // Besides ignoring small movements, this keeps a zero length out of the division
            // below, as long as the threshold is not negative.
            if (distance <= _minSwipeDistancePixels)
                break;
            // The dot product of two unit vectors is the cosine of the angle between them. For
            // left to right, a movement of (12, 5) gives 12 / 13, about 0.92, and passes; (10, 10)
            // gives about 0.71 and fails.
            if (Engine::Vector2::Dot(movement / distance, DirectionVector(SwipeDirection)) <
                MinSwipeAngleCos) {
                _state = State::Failed;
                break;
            }
            // Time runs from touch-down, so resting before the stroke lowers the average: 20
            // pixels after 0.5 s make 40 pixels per second.
            const float elapsed = now - _beginTime;
            // A finger that covered the distance within the same instant is as fast as it gets.
            if (elapsed <= 0.0f || distance / elapsed >= _minSwipeSpeedPixelsPerSecond) {
                _currentPosition = touch->Position;
                _state = State::RecognizedAndRecognizing;
                _gestureRecognized.Raise(*this);
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch != nullptr && touches.size() == 1) {
                _currentPosition = touch->Position;
                _gestureDragging.Raise(*this);
            } else {
                _state = State::Ready;
                _gestureComplete.Raise(*this);
            }
            break;
        }
        case State::Recognized:
        case State::Failed:
            break;
    }
    AbstractGesture::ProcessTouches(touches, now);
}

}  // namespace Tavlin::Input
