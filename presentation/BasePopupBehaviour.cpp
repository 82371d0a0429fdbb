/*
 * Moves a popup through hidden, opening, open and closing. Show and Hide set the phase and start
 * an animation, then a frame hook calls FollowAnimation until the animator reports the end, which
 * settles the phase and removes the hook. Two things steer taps meanwhile: the shield catches them
 * during opening, and the alpha group lets them through during closing.
 */
#include "presentation/BasePopupBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ComponentTicker.h"
#include "engine/core/FramePhase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "presentation/FeedbackSounds.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

void BasePopupBehaviour::AwakeInternal() {
    OnGameContextReady();
    if (!_wasShow) {
        // A popup placed in the scene goes away before anyone sees it: no closing to watch.
        _hideAtOnce = true;
        Hide();
    }
}

void BasePopupBehaviour::Show() {
    // Set before SetActive, since activation may run AwakeInternal, which hides a popup that was
    // not shown.
    _wasShow = true;
    // A closing popup does not count as up, so showing it again restarts the opening.
    const bool wasUp = GetSceneObject().ActiveSelf() && (_phase == Phase::Open || _phase == Phase::Opening);
    GetSceneObject().SetActive(true);
    if (wasUp)
        return;
    if (!MainAnimator) {
        _phase = Phase::Open;
        return;
    }
    _phase = Phase::Opening;
    FeedbackSounds::Play(FeedbackSounds::PopupOpen);
    BlockTaps(true);
    SetShield(true);
    PlayAnim(OpenState);
    WatchAnimation();
}

void BasePopupBehaviour::Hide() {
    // The request is used up by this call, so a later Hide animates again.
    const bool atOnce = _hideAtOnce;
    _hideAtOnce = false;
    if (atOnce || !MainAnimator || !GetSceneObject().ActiveInHierarchy()) {
        _phase = Phase::Hidden;
        GetSceneObject().SetActive(false);
        SetShield(false);
        StopWatching();
        // Undoes the pass-through that a close may have left. Without a group nothing was changed,
        // and BlockTaps would add one needlessly.
        if (_group)
            BlockTaps(true);
        return;
    }
    if (_phase == Phase::Closing)
        return;
    _phase = Phase::Closing;
    FeedbackSounds::Play(FeedbackSounds::PopupClose);
    // A closing popup has left the stack: taps go through it to what is behind.
    SetShield(false);
    BlockTaps(false);
    PlayAnim(CloseState);
    WatchAnimation();
}

void BasePopupBehaviour::HideSelf() {
    if (PopupsBehaviour* stack = HasContext() ? Screen().Popups() : nullptr)
        stack->HidePopup(*this);
}

void BasePopupBehaviour::PlayAnim(const std::string& name) {
    if (Engine::Animator* animator = MainAnimator.Get())
        animator->Play(name, 0);
}

void BasePopupBehaviour::OnDestroy() {
    StopWatching();
    BaseBehaviour::OnDestroy();
}

void BasePopupBehaviour::WatchAnimation() {
    // One hook serves both directions: a Show during a close keeps it, and only the phase it looks
    // at changes.
    if (_watchHook != 0)
        return;
    // The hook holds a Ref and checks it on each run, not a bare this pointer.
    Engine::Ref<BasePopupBehaviour> self(*this);
    _watchHook = GetWorld().AddFrameHook(
        Engine::FramePhase::Animation, "PopupOpenClose",
        [self] {
            if (BasePopupBehaviour* popup = self.Get())
                popup->FollowAnimation();
        },
        Engine::AnimationOrder::Animators + 1);
}

void BasePopupBehaviour::StopWatching() {
    if (_watchHook == 0)
        return;
    GetWorld().RemoveFrameHook(_watchHook);
    _watchHook = 0;
}

void BasePopupBehaviour::FollowAnimation() {
    const Engine::Animator* animator = MainAnimator.Get();
    // If the animator goes away in mid-animation, the phase is settled at once; otherwise the
    // popup would stay half open or half closed.
    if ((_phase != Phase::Opening && _phase != Phase::Closing) || animator == nullptr) {
        if (_phase == Phase::Opening) {
            _phase = Phase::Open;
        } else if (_phase == Phase::Closing) {
            _phase = Phase::Hidden;
            GetSceneObject().SetActive(false);
        }
        SetShield(false);
        StopWatching();
        return;
    }
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Opening ends when the state has played through (0.98 waits, 1.0 ends) or when the machine
    // has already left it.
    if (_phase == Phase::Opening && (!state.IsName(OpenState) || state.NormalizedTime >= 1.0F)) {
        _phase = Phase::Open;
        SetShield(false);
        // Closing waits for the state named by ClosedState, not for a time, so the animator's
        // machine must move on to it from CloseState or the popup stays active.
        StopWatching();
    } else if (_phase == Phase::Closing && state.IsName(ClosedState)) {
        _phase = Phase::Hidden;
        GetSceneObject().SetActive(false);
        StopWatching();
    }
}

void BasePopupBehaviour::BlockTaps(bool value) {
    if (!_group) {
        _group = GetSceneObject().GetComponent<Engine::AlphaGroup>();
        if (!_group)
            _group = GetSceneObject().AddComponent<Engine::AlphaGroup>();
    }
    _group->BlocksRaycasts = value;
}

void BasePopupBehaviour::SetShield(bool up) {
    if (Engine::Image* shield = OpeningShield.Get())
        shield->SetRaycastTarget(up);
}

bool BasePopupBehaviour::IsShieldUp() const {
    const Engine::Image* shield = OpeningShield.Get();
    return shield != nullptr && shield->RaycastTarget() && shield->GetSceneObject().ActiveInHierarchy();
}

}  // namespace Tavlin
