#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/ContextReference.h"

namespace Tavlin {

class PresentationContext;

// The development panel's hook: reset and skip-tutorial buttons call these.
class DevBehaviour : public Engine::Component {
public:
    static inline Engine::Ref<DevBehaviour> Self;
    // Set by the presentation context's constructor; empty once that context has gone.
    static inline ContextReference<Tavlin::PresentationContext> PresentationContext;
    bool Enabled = false;

    void OnResetClick();
    void OnSkipTutorialClick();

protected:
    void Awake() override { Self = *this; }
};

}  // namespace Tavlin
