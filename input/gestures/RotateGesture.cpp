#include "input/gestures/RotateGesture.h"

#include <utility>

#include "input/math/MathUtils.h"

namespace Tavlin::Input {
namespace {

Line2D LineThrough(const Engine::Vector2& a, const Engine::Vector2& b) {
    const Engine::Vector2 direction = b - a;
    const float length = direction.Length();
    return {a, length > 0.0f ? direction / length : Engine::Vector2{}};
}

}  // namespace

RotateGesture::RotateGesture(InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(std::move(inputEnabledCheck)) {}

float RotateGesture::RotateAngleDegrees() const {
    return MathUtils::SignedAngleDegrees(_currentPositionPixels[1] - _currentPositionPixels[0],
                                         _beginPositionPixels[1] - _beginPositionPixels[0]);
}

float RotateGesture::RotateDeltaAngleDegrees() const {
    return MathUtils::SignedAngleDegrees(_currentPositionPixels[1] - _currentPositionPixels[0],
                                         _previousPositionPixels[1] - _previousPositionPixels[0]);
}

void RotateGesture::UpdatePositions(const InputGesturesTouch& first, const InputGesturesTouch& second) {
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels = {first.Position, second.Position};
    // Parallel lines leave the pivot where it was.
    MathUtils::LineLineIntersection2D(LineThrough(_previousPositionPixels[0], _previousPositionPixels[1]),
                                      LineThrough(_currentPositionPixels[0], _currentPositionPixels[1]),
                                      _centerPositionPixels);
    _centerPositionPixels = ClampToScreen(_centerPositionPixels);
}

void RotateGesture::ProcessTouches(GestureTouches touches, float now) {
    switch (_state) {
        case State::Ready:
            if (touches.size() == 2 && Engine::Vector2::Distance(touches[0].Position, touches[1].Position) >=
                                           MinDistanceBetweenTouchesPixels) {
                if (IsInputEnabled()) {
                    _trackedId = {touches[0].Id, touches[1].Id};
                    _beginPositionPixels = _previousPositionPixels =
                        _currentPositionPixels = {touches[0].Position, touches[1].Position};
                    _state = State::Recognizing;
                } else {
                    _state = State::Failed;
                }
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* first = FindTouchById(touches, _trackedId[0]);
            const InputGesturesTouch* second = FindTouchById(touches, _trackedId[1]);
            if (first == nullptr || second == nullptr || touches.size() != 2 || !IsInputEnabled()) {
                _state = State::Failed;
                break;
            }
            const float angle = MathUtils::AngleDegrees(second->Position - first->Position,
                                                        _beginPositionPixels[1] - _beginPositionPixels[0]);
            if (angle > MinAngleChange) {
                _state = State::RecognizedAndRecognizing;
                UpdatePositions(*first, *second);
                GestureRecognizedEvent.Raise(*this);
                GestureDraggingEvent.Raise(*this);
            }
            break;
        }
        case State::RecognizedAndRecognizing: {
            const InputGesturesTouch* first = FindTouchById(touches, _trackedId[0]);
            const InputGesturesTouch* second = FindTouchById(touches, _trackedId[1]);
            if (first != nullptr && second != nullptr && touches.size() == 2) {
                UpdatePositions(*first, *second);
                GestureDraggingEvent.Raise(*this);
            } else {
                _state = State::Ready;
                GestureCompleteEvent.Raise(*this);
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
