#pragma once

#include "input/gestures/TwoFingerGesture.h"

namespace Tavlin::Input {

// A two-finger pinch: recognised once the separation of the fingers has changed by more than the
// threshold, then reports every processed frame while both fingers stay down. The centre is the point
// that stays fixed between the previous and the current finger positions.
class ZoomGesture : public TwoFingerGesture<ZoomGesture> {
public:
    static constexpr float MinDistanceChangePixels = 10.0f;

    explicit ZoomGesture(InputEnabledCheck inputEnabledCheck = {});

    void SetMinDistanceChange(float screenUnits) {
        _minDistanceChangePixels = ScreenPercentsToPixels(screenUnits);
    }
    Engine::Vector2 ZoomCenterPosition() const { return PixelsToScreenPercents(_centerPositionPixels); }
    Engine::Vector2 ZoomCenterPositionPixels() const { return _centerPositionPixels; }
    // Current separation over the one at the start / at the previous frame.
    float ZoomFactor() const;
    float ZoomDeltaFactor() const;

private:
    friend class TwoFingerGesture<ZoomGesture>;
    static constexpr bool FailsWhenDisabledWhileRecognizing = false;
    bool ChangeReached(const InputGesturesTouch& first, const InputGesturesTouch& second) const;
    void OnTrackingBegun();
    void OnPositionsMoved();

    float _minDistanceChangePixels = MinDistanceChangePixels;
    float _beginDistancePixels = 0.0f;
    Engine::Vector2 _centerPositionPixels;
};

}  // namespace Tavlin::Input
