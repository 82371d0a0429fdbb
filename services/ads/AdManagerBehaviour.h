#pragma once

#include "engine/core/Component.h"

namespace Tavlin {

// Starts the context's ad manager when the scene starts and passes the application's pause and resume
// on to it (Corvane::ContextBehavior<IServicesHost>). No state of its own.
class AdManagerBehaviour : public Engine::Component {
protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Tavlin
