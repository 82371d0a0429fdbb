/*
 * Counts short presses near one spot and raises its event when enough have been completed. One
 * finger starts a sequence; after that the tracked id tells whether a press is under way or a
 * pause is running, and the begin time measures whichever of the two it is. Too long a press, a
 * finger that strays or input being switched off ends the attempt in Failed.
 */
#include "input/gestures/PressGesture.h"

#include <utility>

namespace Tavlin::Input {

PressGesture::PressGesture(InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(std::move(inputEnabledCheck)) {}

void PressGesture::BeginSequence(const InputGesturesTouch& touch, float now) {
    _trackedId = touch.Id;
    _beginTime = now;
    _beginPosition = touch.Position;
    _pressCount = 0;
}

void PressGesture::ProcessTouches(GestureTouches touches, float now) {
    if (_state == State::Ready) {
        if (touches.size() == 1) {
            if (IsInputEnabled()) {
                BeginSequence(touches[0], now);
                _state = State::Recognizing;
            } else {
                _state = State::Failed;
            }
        }
    } else if (_state == State::Recognizing) {
        if (!IsInputEnabled()) {
            _state = State::Failed;
        } else if (_trackedId != InputGesturesTouch::InvalidId) {
            // A finger is down: it must stay near the first press; other fingers may come and go.
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch != nullptr) {
                if (Engine::Vector2::Distance(touch->Position, _beginPosition) > _maxPressDistancePixels)
                    _state = State::Failed;
            } else {
                const float pressTime = now - _beginTime;
                // Duration is judged only on release, so a finger held too long stays in
                // Recognizing until it lifts. With the default limits, a press of 0.3 s counts and
                // one of 0.6 s fails.
                if (pressTime < MinPressTime || pressTime > MaxPressTime) {
                    _state = State::Failed;
                } else {
                    ++_pressCount;
                    // The invalid id marks the pause; without it the next call would look for the
                    // lifted finger and count the same press again.
                    _trackedId = InputGesturesTouch::InvalidId;
                    if (_pressCount < RequiredPressCount) {
                        _beginTime = now;  // the pause starts
                    } else {
                        _state = State::Recognized;
                        _gestureRecognized.Raise(*this);
                    }
                }
            }
        } else {
            // Between presses.
            const float pause = now - _beginTime;
            if (touches.size() == 1) {
                if (pause > MaxPauseTime) {
                    // A press after too long a pause is not a failure here: it becomes the first
                    // of a new sequence, with the count back at zero and its own reference
                    // position.
                    BeginSequence(touches[0], now);
                } else if (Engine::Vector2::Distance(touches[0].Position, _beginPosition) <=
                           _maxPressDistancePixels) {
                    // The begin position is left alone, so small offsets cannot add up from press
                    // to press.
                    _trackedId = touches[0].Id;
                    _beginTime = now;
                } else {
                    _state = State::Failed;
                }
            } else if (pause > MaxPauseTime) {
                _state = State::Failed;
            }
        }
    }
    AbstractGesture::ProcessTouches(touches, now);
}

}  // namespace Tavlin::Input
