#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Development keys of the management scene: F7 opens the dogs popup as the HUD's dogs button does,
// F8 the items popup.
class DogsDevKeys : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Tavlin
