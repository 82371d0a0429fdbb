#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Turns its object about its own vertical axis at FanSpeed degrees a second (the laboratory's fans),
// except while a popup is up. A decorative loop: after a while without input it is drawn at the
// loop's slower decorative rate.
class FanRotator : public Engine::Component {
public:
    // Degrees a second: a speed in frames would follow the frame rate.
    float FanSpeed = 0.0f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tavlin
