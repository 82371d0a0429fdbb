#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"

namespace Tavlin {

// Slides the gallery's camera from side to side so that the world shows its perspective.
class GalleryCameraMover : public Engine::Component {
public:
    float Amplitude = 2.5f;
    // Full swings per second.
    float Frequency = 0.08f;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _origin;
};

}  // namespace Tavlin
