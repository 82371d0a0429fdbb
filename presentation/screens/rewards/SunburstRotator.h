#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Turns the sunburst picture (the image on its object) behind a reward slowly: DegreesPerSecond of
// game time, whatever the frame rate. A decorative loop: it runs only while its popup is shown, at the
// slower decorative rate once the player has left the game alone for a while.
class SunburstRotator : public Engine::Component {
public:
    float DegreesPerSecond = 18.0f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tavlin
