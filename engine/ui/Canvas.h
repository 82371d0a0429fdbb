#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaling.h"

namespace Engine {

class Camera;

// The root of a screen-space UI tree. Each frame the UI system sizes its object to the output: the
// canvas spans ReferenceWidth x ReferenceHeight scaled to the window (see CanvasScaling), and its scale
// makes world positions below it output pixels (origin bottom-left). Higher SortOrder draws on top.
class Canvas : public Component {
public:
    CanvasScaling Scaling;
    int SortOrder = 0;
    // The camera the game's UI code measures positions with (viewport positions, depth); optional.
    Ref<Camera> WorldCamera;

    // Pixels per canvas unit at the last layout (1 before the first).
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

private:
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
