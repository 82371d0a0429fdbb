#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavlin {

class PresentationContext;

// The development panel's hook: reset and skip-tutorial buttons call these.
class DevBehaviour : public Engine::Component {
public:
    static inline Engine::Ref<DevBehaviour> Self;
    // Set by the presentation context's constructor.
    static inline Tavlin::PresentationContext* PresentationContext = nullptr;
    bool Enabled = false;

    void OnResetClick();
    void OnSkipTutorialClick();

protected:
    void Awake() override { Self = *this; }
};

}  // namespace Tavlin
