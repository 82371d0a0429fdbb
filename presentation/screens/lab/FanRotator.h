#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathQuaternion.h"

namespace Tavlin {

// Turns its object about its own vertical axis at FanSpeed degrees a second (the laboratory's fans),
// except while a popup is up. A decorative loop: after a while without input it is drawn at the
// loop's slower decorative rate.
class FanRotator : public Engine::Component {
public:
    // Degrees a second: a speed in frames would follow the frame rate.
    float FanSpeed = 0.0f;
    // Degrees after which the blades look the same again (120 for three alike), 0 when they never do.
    // The turn is kept within it: the picture is the same, and a renderer that keeps turned copies of
    // the blades (in software) needs only the angles of one such part of a turn.
    float RepeatsEvery = 0.0f;

    // Degrees turned from the object's rest, within RepeatsEvery (or a whole turn).
    float Turned() const { return _turned; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Quaternion _rest;  // the object's own rotation before it turned
    bool _resting = true;      // _rest not taken yet
    float _turned = 0.0f;
};

}  // namespace Tavlin
