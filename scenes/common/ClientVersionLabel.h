#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Shows the build's client version ("v0.9.0") on the text label of its object.
class ClientVersionLabel : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Tavlin
