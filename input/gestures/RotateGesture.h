#pragma once

#include "input/gestures/TwoFingerGesture.h"

namespace Tavlin::Input {

// A two-finger twist: recognised once the line between the fingers has turned by more than
// MinAngleChange degrees, then reports every processed frame while both fingers stay down.
class RotateGesture : public TwoFingerGesture<RotateGesture> {
public:
    explicit RotateGesture(InputEnabledCheck inputEnabledCheck = {});

    float MinAngleChange = 5.0f;

    // The pivot of the latest rotation step.
    Engine::Vector2 RotateCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    Engine::Vector2 RotateCenterPositionPixels() const { return _centerPositionPixels; }
    // Signed degrees from the current finger vector to the one at the start (positive when the start
    // lies counter-clockwise of now).
    float RotateAngleDegrees() const;
    // The same from the current finger vector to the previous one.
    float RotateDeltaAngleDegrees() const;

private:
    friend class TwoFingerGesture<RotateGesture>;
    // Switching the recogniser off while the fingers are still being judged fails the twist.
    static constexpr bool FailsWhenDisabledWhileRecognizing = true;
    bool ChangeReached(const InputGesturesTouch& first, const InputGesturesTouch& second) const;
    void OnTrackingBegun() {}
    void OnPositionsMoved();

    Engine::Vector2 _centerPositionPixels;
};

}  // namespace Tavlin::Input
