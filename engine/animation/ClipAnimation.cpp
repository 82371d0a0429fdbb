/*
 * Drives one clip on the component's scene object. Enabling joins the world's ticker, whose Tick
 * calls advance the playback while it runs. Each sampled value goes through Writer's callback to
 * _targets, which holds what the clip's tracks have found.
 */
#include "engine/animation/ClipAnimation.h"

#include <utility>

#include "engine/animation/ComponentTicker.h"

namespace Engine {

namespace {

ComponentTicker<ClipAnimation>& Ticker(World& world) {
    return ComponentTicker<ClipAnimation>::For(world, "ClipAnimations", AnimationOrder::Animators);
}

}  // namespace

ClipAnimation::ClipAnimation(std::shared_ptr<const AnimationClip> clip) {
    _playback.Clip = std::move(clip);
}

void ClipAnimation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip == _playback.Clip)
        return;
    // The time and the playing state carry over to the new clip.
    _playback.Clip = std::move(clip);
    _targets.Clear();  // the old clip's tracks found their own targets
}

AnimationWriter ClipAnimation::Writer() {
    _targets.SetRootOnce(&GetSceneObject());
    return [this](const AnimationTrack& track, const AnimationValue& value) { _targets.Write(track, value); };
}

void ClipAnimation::Sample() {
    _playback.Sample(Writer());
}

void ClipAnimation::Tick(float deltaSeconds) {
    if (_playback.IsPlaying())
        _playback.Update(deltaSeconds, Writer());
}

void ClipAnimation::OnEnable() {
    Ticker(GetWorld()).Join(*this);
    if (PlayAutomatically && _playback.Clip)
        _playback.Play();
}

void ClipAnimation::OnDisable() {
    // Stop keeps the time, so the next enable with PlayAutomatically carries on from there, not
    // from 0.
    _playback.Stop();
    Ticker(GetWorld()).Leave(*this);
}

}  // namespace Engine
