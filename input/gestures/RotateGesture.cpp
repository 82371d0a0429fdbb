/*
 * Measures how far the line between two fingers has turned and finds the point it turns about. The
 * two-finger base class drives the states and stores the position pairs; it asks here whether the
 * turn is large enough and calls back after each step to update the pivot.
 */
#include "input/gestures/RotateGesture.h"

#include <utility>

#include "input/math/MathUtils.h"

namespace Tavlin::Input {
namespace {

Line2D LineThrough(const Engine::Vector2& a, const Engine::Vector2& b) {
    const Engine::Vector2 direction = b - a;
    const float length = direction.Length();
    // Coinciding fingers give a zero direction, which makes the intersection's determinant zero,
    // so the pivot is kept.
    return {a, length > 0.0f ? direction / length : Engine::Vector2{}};
}

}  // namespace

RotateGesture::RotateGesture(InputEnabledCheck inputEnabledCheck)
    : TwoFingerGesture(std::move(inputEnabledCheck)) {}

float RotateGesture::RotateAngleDegrees() const {
    // Turning counter-clockwise gives a negative result: start vector (1, 0) and current vector
    // (0, 1) yield -90.
    return MathUtils::SignedAngleDegrees(_currentPositionPixels[1] - _currentPositionPixels[0],
                                         _beginPositionPixels[1] - _beginPositionPixels[0]);
}

float RotateGesture::RotateDeltaAngleDegrees() const {
    return MathUtils::SignedAngleDegrees(_currentPositionPixels[1] - _currentPositionPixels[0],
                                         _previousPositionPixels[1] - _previousPositionPixels[0]);
}

bool RotateGesture::ChangeReached(const InputGesturesTouch& first, const InputGesturesTouch& second) const {
    // The angle is unsigned, so a twist either way is recognised.
    return MathUtils::AngleDegrees(second.Position - first.Position,
                                   _beginPositionPixels[1] - _beginPositionPixels[0]) > MinAngleChange;
}

void RotateGesture::OnPositionsMoved() {
    // Parallel lines leave the pivot where it was.
    MathUtils::LineLineIntersection2D(LineThrough(_previousPositionPixels[0], _previousPositionPixels[1]),
                                      LineThrough(_currentPositionPixels[0], _currentPositionPixels[1]),
                                      _centerPositionPixels);
    // Nearly parallel lines can cross very far away, so small turns need this limit.
    _centerPositionPixels = ClampToScreen(_centerPositionPixels);
}

}  // namespace Tavlin::Input
