#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Turns its object about its own vertical axis by FanSpeed degrees every frame (the laboratory's fans),
// except while a popup is up.
class FanRotator : public Engine::Component {
public:
    float FanSpeed = 0.0f;

protected:
    void Update() override;
};

}  // namespace Tavlin
