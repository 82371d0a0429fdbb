#pragma once

#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

// The dogs popup. FIXME(screens): an empty shell until its screen is built; it keeps the name, the place in
// the popup stack and the calls the stack makes on it.
class DogsPopupBehaviour : public BasePopupBehaviour {
public:
    // Opened from the HUD's dogs button.
    void SetDataFromHUD() { OpenedFromHud = true; }
    bool OpenedFromHud = false;
};

}  // namespace Tavlin
