#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "utils/layout/ILayoutElementHandler.h"

namespace Engine {
class Animator;
}

namespace Tavlin::Utils {

// The list element's animation state when its template brings none of its own: plays "FadeIn" and
// "FadeOut" on the element's animation state machine, or, without one, just shows and hides the object
// (and may be reused at any time).
class DefaultLayoutElementAnimator : public Engine::Component, public ILayoutElementHandler {
public:
    Engine::Ref<Engine::Animator> DefaultAnimator;
    std::string TagIdle = "Idle";
    std::string StateFadeIn = "FadeIn";
    std::string StateFadeOut = "FadeOut";
    std::string StateReset = "Reset";

    void OnAddedToLayoutGroup() override;
    void OnRemovedFromLayoutGroup() override;
    bool IsReusable() override;
    bool IsAnimating() override;
    // Plays a named state; logs an error when there is no animation component.
    void PlayCustom(const std::string& name);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tavlin::Utils
