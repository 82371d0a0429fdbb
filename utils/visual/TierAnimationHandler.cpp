/*
 * Drives a clip animation through a routine whose id is kept in _schedule. StartAnimation prepares
 * the pose, cancels the previous routine and starts either OneShot or LoopSchedule; StopAnimation
 * cancels it and stops the clip.
 */
#include "utils/visual/TierAnimationHandler.h"

#include "engine/animation/ClipAnimation.h"

namespace Tavlin::Utils {

void TierAnimationHandler::InitAnimation() {
    Engine::ClipAnimation* animation = AnimationComponent.Get();
    if (animation == nullptr)
        return;
    animation->PlayAutomatically = false;
    animation->SetSpeed(AnimationSpeed);
    animation->SetTime(FirstStartTime);
    animation->Stop();
    // Stopping rewinds; show the pose at the first start time again.
    animation->SetTime(FirstStartTime);
    animation->Sample();
    // Repetition comes from LoopSchedule, not from the clip's wrap mode.
    if (Loop)
        animation->SetWrapMode(Engine::ClipWrapMode::Default);
}

void TierAnimationHandler::StartAnimation() {
    if (!AnimationComponent)
        return;
    InitAnimation();
    // Without this, enabling the component again would leave two schedules driving the same clip.
    if (_schedule != 0)
        StopRoutine(_schedule);
    _schedule = StartRoutine(Loop ? LoopSchedule() : OneShot());
}

void TierAnimationHandler::StopAnimation() {
    if (_schedule != 0) {
        StopRoutine(_schedule);
        _schedule = 0;
    }
    if (Engine::ClipAnimation* animation = AnimationComponent.Get())
        animation->Stop();
}

void TierAnimationHandler::RewindAndSample() {
    if (Engine::ClipAnimation* animation = AnimationComponent.Get()) {
        // Plays begin from zero; FirstStartTime only affects the pose shown while waiting.
        animation->SetTime(0.0);
        animation->Sample();
    }
}

Engine::Routine TierAnimationHandler::OneShot() {
    co_await Engine::WaitSeconds(StartDelayTime);
    RewindAndSample();
    co_await Engine::NextFrame();
    if (Engine::ClipAnimation* animation = AnimationComponent.Get())
        animation->Play();
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
}

Engine::Routine TierAnimationHandler::LoopSchedule() {
    co_await Engine::WaitSeconds(StartDelayTime);
    while (true) {
        if (!AnimationComponent) {
            // Waiting before the retry keeps the loop from spinning without ever yielding.
            co_await Engine::WaitSeconds(LoopAfterTime);
            continue;
        }
        // Loop is read on each pass, so clearing it ends the schedule after the current pause.
        if (!Loop) {
            co_await Engine::NextFrame();
            co_return;
        }
        RewindAndSample();
        co_await Engine::NextFrame();
        if (Engine::ClipAnimation* animation = AnimationComponent.Get())
            animation->Play();
        co_await Engine::NextFrame();
        // The pause counts from just after the play starts, not from its end: with 5 seconds, a
        // 7-second clip is rewound before it finishes.
        co_await Engine::WaitSeconds(LoopAfterTime);
    }
}

}  // namespace Tavlin::Utils
