#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// The laboratory's camera panned from the keyboard and the gamepad: each pan of the focus navigator
// slides the camera one table to the side (within the camera controller's limits on the same object),
// so that the next table comes into view and takes the focus. It does nothing while a popup is up.
class LabKeyPan : public Engine::Component {
public:
    // World units between two tables.
    float TableSpacing = 1.0f;
    // World units per second of the slide.
    float Speed = 40.0f;

    // Starts a slide one table to the left (-1) or right (+1); false when the camera cannot go there.
    bool Pan(int direction);
    bool IsSliding() const { return _sliding; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _sliding = false;
    float _targetX = 0.0f;
};

}  // namespace Tavlin
