#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Development keys of the management scene: F1 opens the popup manager's greeting example, F2 the empty
// example popup.
class DevPopupKeys : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Tavlin
