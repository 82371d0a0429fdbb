#pragma once

namespace Engine {

class SceneObject;

// A component that points the keyboard and gamepad focus at a control while it shows (a tutorial
// arrow at the control the player must use). The focus navigator moves the focus there when a hint
// first appears; the player can still move it away. Implement it next to Component.
class FocusHint {
public:
    virtual ~FocusHint() = default;
    // The control to focus now, or nullptr while the hint suggests nothing.
    virtual SceneObject* FocusTarget() const = 0;
};

}  // namespace Engine
