#pragma once

#include "engine/core/Component.h"
#include "framework/ContextBehavior.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

// The restart scene's component: destroys the application's object (its component disposes the
// application and its contexts), then on its first frame loads "AppScene" in single mode.
class RestartGameBehaviour : public Engine::Component, public Corvane::ContextBehavior<PresentationContext> {
public:
    static constexpr const char* FirstSceneName = "AppScene";

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Tavlin
