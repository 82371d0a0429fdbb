/*
 * Turns the changing separation of two fingers into zoom factors and a fixed centre point. The
 * base class records the starting positions, has the starting separation stored here, and then
 * calls back after each step to move the centre.
 */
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
    : TwoFingerGesture(std::move(inputEnabledCheck)) {}

float ZoomGesture::ZoomFactor() const {
    // Above 1 when the fingers have spread; 1 stands in while no starting separation exists.
    return _beginDistancePixels > 0.0f ? Separation(_currentPositionPixels) / _beginDistancePixels : 1.0f;
}

float ZoomGesture::ZoomDeltaFactor() const {
    const float previous = Separation(_previousPositionPixels);
    return previous > 0.0f ? Separation(_currentPositionPixels) / previous : 1.0f;
}

bool ZoomGesture::ChangeReached(const InputGesturesTouch& first, const InputGesturesTouch& second) const {
    const float separation = Engine::Vector2::Distance(first.Position, second.Position);
    // The absolute difference lets both spreading and pinching count.
    return std::fabs(separation - _beginDistancePixels) > _minDistanceChangePixels;
}

void ZoomGesture::OnTrackingBegun() {
    _beginDistancePixels = Separation(_beginPositionPixels);
}

void ZoomGesture::OnPositionsMoved() {
    const Engine::Vector2 v = _currentPositionPixels[1] - _currentPositionPixels[0];
    const float m = v.Length();
    // With the fingers together the line has no usable direction, so the first finger serves as
    // centre.
    if (m < 0.001f) {
        _centerPositionPixels = _currentPositionPixels[0];
        return;
    }
    // Along the finger line, the point that keeps its place while the previous positions scale onto the
    // current ones.
    const Engine::Vector2 n = v / m;
    // Positions are measured along the line from the current first finger, so the current fingers
    // lie at 0 and m, the previous ones at a and b.
    const float a = Engine::Vector2::Dot(_previousPositionPixels[0] - _currentPositionPixels[0], n);
    const float b = Engine::Vector2::Dot(_previousPositionPixels[1] - _currentPositionPixels[0], n);
    const float q = m + a - b;
    if (std::fabs(q) < 0.001f)
        return;  // the separation did not change: the centre stays
    // Fingers going from 0 and 10 to -5 and 15 give m = 20, a = 5, b = 15 and q = 10. The offset
    // is 10 from -5, so the centre is 5, the midpoint.
    _centerPositionPixels = ClampToScreen(_currentPositionPixels[0] + n * (m * a / q));
}

}  // namespace Tavlin::Input
