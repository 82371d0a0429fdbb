#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// The back key (Escape, a gamepad's B) on the game's popups: it presses the close button (the child
// named CloseButton) of the top-most open popup below its object, exactly as a tap on that button would,
// so that a popup without one, or whose button is off at the moment (a tutorial step), stays open. A
// framework popup on top is left to its own container.
class PopupBackKeyBehaviour : public Engine::Component {
public:
    static constexpr const char* CloseButtonName = "CloseButton";

protected:
    void Update() override;
};

}  // namespace Tavlin
