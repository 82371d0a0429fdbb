/*
 * Connects the animation state machine to a scene object. The playback chooses states and advances
 * time, and the values it samples come back through a callback that hands them to the target
 * writer. Enabling joins the world's ticker for animators and disabling leaves it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

ComponentTicker<Animator>& Ticker(World& world) {
    return ComponentTicker<Animator>::For(world, "Animators", AnimationOrder::Animators);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _playback(std::move(controller)) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _playback = AnimatorPlayback(std::move(controller));
    // Targets are cached by track address, and those addresses belong to the old controller's
    // clips.
    _targets.Clear();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer < 0) {
        // The first layer that has a state of that name.
        layer = 0;
        // If no layer has the state, layer stays 0 and the playback ignores the call.
        for (int i = 0; i < _playback.LayerCount(); ++i) {
            if (_playback.HasState(stateName, i)) {
                layer = i;
                break;
            }
        }
    }
    _playback.Play(stateName, layer, normalizedTime, Writer());
}

void Animator::BindFloat(const std::string& path, const std::string& property, AnimatedFloatBinding binding) {
    Targets().BindFloat(path, property, std::move(binding));
}

void Animator::Tick(float deltaSeconds) {
    // The playback treats a negative step as zero, so a negative Speed holds the state times
    // instead of running them backwards.
    _playback.Update(deltaSeconds * Speed, Writer());
}

void Animator::OnEnable() {
    // Reset also puts the parameters back to their defaults, so a trigger or bool set while
    // disabled is lost here.
    if (!KeepStateOnDisable)
        _playback.Reset();
    Ticker(GetWorld()).Join(*this);
}

void Animator::OnDisable() {
    Ticker(GetWorld()).Leave(*this);
}

AnimationTargetWriter& Animator::Targets() {
    // Components have no object while they are constructed, so the root is set on first use.
    _targets.SetRootOnce(&GetSceneObject());
    return _targets;
}

AnimationWriter Animator::Writer() {
    return
        [this](const AnimationTrack& track, const AnimationValue& value) { Targets().Write(track, value); };
}

}  // namespace Engine
