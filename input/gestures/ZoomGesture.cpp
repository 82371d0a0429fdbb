#include "input/gestures/ZoomGesture.h"

#include <cmath>
#include <utility>

namespace Tavlin::Input {
namespace {

float Separation(const std::array<Engine::Vector2, 2>& positions) {
    return Engine::Vector2::Distance(positions[0], positions[1]);
}

}  // namespace

ZoomGesture::ZoomGesture(InputEnabledCheck inputEnabledCheck)
    : AbstractGesture(std::move(inputEnabledCheck)) {}

float ZoomGesture::ZoomFactor() const {
    return _beginDistancePixels > 0.0f ? Separation(_currentPositionPixels) / _beginDistancePixels : 1.0f;
}

float ZoomGesture::ZoomDeltaFactor() const {
    const float previous = Separation(_previousPositionPixels);
    return previous > 0.0f ? Separation(_currentPositionPixels) / previous : 1.0f;
}

void ZoomGesture::UpdatePositions(const InputGesturesTouch& first, const InputGesturesTouch& second) {
    _previousPositionPixels = _currentPositionPixels;
    _currentPositionPixels = {first.Position, second.Position};
    const Engine::Vector2 v = _currentPositionPixels[1] - _currentPositionPixels[0];
    const float m = v.Length();
    if (m < 0.001f) {
        _centerPositionPixels = _currentPositionPixels[0];
        return;
    }
    // Along the finger line, the point that keeps its place while the previous positions scale onto the
    // current ones.
    const Engine::Vector2 n = v / m;
    const float a = Engine::Vector2::Dot(_previousPositionPixels[0] - _currentPositionPixels[0], n);
    const float b = Engine::Vector2::Dot(_previousPositionPixels[1] - _currentPositionPixels[0], n);
    const float q = m + a - b;
    if (std::fabs(q) < 0.001f)
        return;  // the separation did not change: the centre stays
    _centerPositionPixels = ClampToScreen(_currentPositionPixels[0] + n * (m * a / q));
}

void ZoomGesture::ProcessTouches(GestureTouches touches, float now) {
    switch (_state) {
        case State::Ready:
            if (touches.size() == 2 && Engine::Vector2::Distance(touches[0].Position, touches[1].Position) >=
                                           MinDistanceBetweenTouchesPixels) {
                if (IsInputEnabled()) {
                    _trackedId = {touches[0].Id, touches[1].Id};
                    _beginPositionPixels = _previousPositionPixels =
                        _currentPositionPixels = {touches[0].Position, touches[1].Position};
                    _beginDistancePixels = Separation(_beginPositionPixels);
                    _state = State::Recognizing;
                } else {
                    _state = State::Failed;
                }
            }
            break;
        case State::Recognizing: {
            const InputGesturesTouch* first = FindTouchById(touches, _trackedId[0]);
            const InputGesturesTouch* second = FindTouchById(touches, _trackedId[1]);
            if (first == nullptr || second == nullptr || touches.size() != 2) {
                _state = State::Failed;
                break;
            }
            const float separation = Engine::Vector2::Distance(first->Position, second->Position);
            if (std::fabs(separation - _beginDistancePixels) > _minDistanceChangePixels) {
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
