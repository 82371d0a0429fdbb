/*
 * Follows a single finger through the states of a drag, raising recognized, dragging and complete
 * events as it goes. The tracked id and the start position are fixed when the finger goes down,
 * and each later call is judged against them. No case here leaves Failed or Recognized; the base
 * class gets every call last, after the state has settled.
 */
#include "input/gestures/PanGesture.h"

#include <utility>

namespace Tavlin::Input {

PanGesture::PanGesture(InputEnabledCheck inputEnabledCheck) : AbstractGesture(std::move(inputEnabledCheck)) {}

void PanGesture::ProcessTouches(GestureTouches touches, float now) {
    switch (_state) {
        case State::Ready:
            if (touches.size() == 1) {
                if (IsInputEnabled()) {
                    _trackedId = touches[0].Id;
                    // The previous position starts at the touch-down point and is not moved on
                    // recognition, so the first step covers the whole threshold distance.
                    _beginPosition = _previousPosition = touches[0].Position;
                    _state = State::Recognizing;
                } else {
                    _state = State::Failed;
                }
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch == nullptr || touches.size() != 1 || !IsInputEnabled()) {
                _state = State::Failed;
            } else if (Engine::Vector2::Distance(touch->Position, _beginPosition) > _minPanDistancePixels) {
                _currentPosition = touch->Position;
                _state = State::RecognizedAndRecognizing;
                _gestureRecognized.Raise(*this);
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            const InputGesturesTouch* touch = FindTouchById(touches, _trackedId);
            if (touch == nullptr || touches.size() != 1 || !IsInputEnabled()) {
                // Set before the event, so handlers run with the gesture already Ready and the
                // last dragged positions still readable.
                _state = State::Ready;
                _gestureComplete.Raise(*this);
            } else {
                _previousPosition = _currentPosition;
                _currentPosition = touch->Position;
                _gestureDragging.Raise(*this);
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
