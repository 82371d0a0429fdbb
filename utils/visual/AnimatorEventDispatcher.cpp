/*
 * Polls an animator each frame until the watched state has finished or is no longer current, then
 * detaches and runs the callback once.
 */
#include "utils/visual/AnimatorEventDispatcher.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace Tavlin::Utils {

void AnimatorEventDispatcher::Init(Engine::Animator& animator, std::string stateName,
                                   std::function<void()> onCompleted) {
    Animator = &animator;
    StateName = std::move(stateName);
    OnCompleted = std::move(onCompleted);
    _reported = false;
}

void AnimatorEventDispatcher::Update() {
    if (_reported)
        return;
    // An animator that no longer exists also counts as finished, so the callback still runs.
    if (Engine::Animator* animator = Animator.Get()) {
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        if (info.IsName(StateName) && info.NormalizedTime < 1.0f)
            return;
    }
    _reported = true;
    // Moved to a local because removing the component can destroy this object; nothing below
    // RemoveComponent touches a member.
    const auto callback = std::move(OnCompleted);
    OnCompleted = nullptr;
    GetSceneObject().RemoveComponent(*this);
    if (callback)
        callback();
}

namespace AnimatorExtensions {

void PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
                        std::function<void()> onCompleted) {
    // Play comes first: a dispatcher that does not find the state current reports at once.
    animator.Play(stateName);
    animator.GetSceneObject().AddComponent<AnimatorEventDispatcher>().Init(animator, stateName,
                                                                           std::move(onCompleted));
}

}  // namespace AnimatorExtensions

}  // namespace Tavlin::Utils
