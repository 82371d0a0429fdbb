#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Development keys of the management scene: F5 opens the dogs popup as the HUD's dogs button does,
// F6 the items popup.
class DogsDevKeys : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Tavlin
