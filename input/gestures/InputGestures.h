#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// Gathers the touches that are down this frame and hands the same list to every registered recogniser,
// in registration order. Recognisers see one more frame with no touches after the last finger lifts,
// and are not called on later frames without touches.
class InputGestures : public Engine::Component {
public:
    // Editor-only option of the original tool; the running game does not read it.
    bool SimulateTouchesInEditor = true;

    // Registers a recogniser; it lives as long as this component.
    void AddGesture(std::shared_ptr<AbstractGesture> gesture);
    // Runs one frame over given touches (what Update does with the engine's touches).
    void ProcessFrame(const std::vector<Engine::Touch>& touches, float now);
    // The touches of the last processed frame.
    GestureTouches Touches() const { return {_touchesPool.data(), _touchCount}; }
    // Touch objects ever made; grows only to the largest number of fingers seen at once.
    std::size_t TouchPoolSize() const { return _touchesPool.size(); }

protected:
    // Takes the screen's size at once: thresholds set right after this component is added are converted
    // against the real screen, not the 1 x 1 placeholder of a process that has not run a frame yet.
    void Awake() override;
    void Update() override;

private:
    void TakeScreenSize();

    std::vector<std::shared_ptr<AbstractGesture>> _gestures;
    // The first _touchCount objects are this frame's touches; the rest wait for reuse.
    std::vector<InputGesturesTouch> _touchesPool;
    std::size_t _touchCount = 0;
    bool _processTouches = false;
};

}  // namespace Tavlin::Input
