#include "utils/layout/DefaultLayoutElementAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"

namespace Tavlin::Utils {

void DefaultLayoutElementAnimator::Awake() {
    if (!DefaultAnimator)
        DefaultAnimator = GetSceneObject().GetComponent<Engine::Animator>();
}

void DefaultLayoutElementAnimator::OnEnable() {
    if (Engine::Animator* animator = DefaultAnimator.Get())
        animator->Play(StateReset);
}

void DefaultLayoutElementAnimator::OnAddedToLayoutGroup() {
    if (Engine::Animator* animator = DefaultAnimator.Get())
        animator->Play(StateFadeIn);
    else
        GetSceneObject().SetActive(true);
}

void DefaultLayoutElementAnimator::OnRemovedFromLayoutGroup() {
    if (Engine::Animator* animator = DefaultAnimator.Get())
        animator->Play(StateFadeOut);
    else
        GetSceneObject().SetActive(false);
}

bool DefaultLayoutElementAnimator::IsAnimating() {
    Engine::Animator* animator = DefaultAnimator.Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled())
        return false;
    return !animator->GetCurrentAnimatorStateInfo(0).IsTag(TagIdle);
}

bool DefaultLayoutElementAnimator::IsReusable() {
    // Without an animation component nothing ever plays, so the element may always be reused. (Asking
    // for its object to be inactive instead would keep every element that scrolled out of view shown
    // for good: the pool would grow to one element per item.)
    return !IsAnimating();
}

void DefaultLayoutElementAnimator::PlayCustom(const std::string& name) {
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(name);
        return;
    }
    Corvane::Log::Error("Can not play custom animation '" + name + "'. Object has no animator component: '" +
                        GetSceneObject().Name() + "'");
}

}  // namespace Tavlin::Utils
