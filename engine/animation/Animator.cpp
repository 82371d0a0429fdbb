#include "engine/animation/Animator.h"

#include "engine/animation/ComponentTicker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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
    _bindings.clear();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    _playback.Play(stateName, layer < 0 ? 0 : layer, normalizedTime, Writer());
}

void Animator::BindFloat(const std::string& path, const std::string& property, AnimatedFloatBinding binding) {
    _explicit[{path, property}] = std::move(binding);
    _bindings.clear();
}

void Animator::Tick(float deltaSeconds) { _playback.Update(deltaSeconds * Speed, Writer()); }

void Animator::OnEnable() {
    if (!KeepStateOnDisable) _playback.Reset();
    Ticker(GetWorld()).Join(*this);
}

void Animator::OnDisable() { Ticker(GetWorld()).Leave(*this); }

AnimationWriter Animator::Writer() {
    return [this](const AnimationTrack& track, const AnimationValue& value) { Write(track, value); };
}

Animator::Binding* Animator::Resolve(const AnimationTrack& track) {
    Binding& binding = _bindings[&track];
    const bool floatTrack = track.Property == AnimatedProperty::Alpha || track.Property == AnimatedProperty::Float;
    const bool floatGone = floatTrack && (!binding.Float || !binding.Float->Owner.IsAlive());
    if (binding.Target.IsAlive() && !floatGone) return &binding;

    SceneObject* target = track.Path.empty() ? &GetSceneObject() : GetSceneObject().Find(track.Path);
    binding = Binding{Ref<SceneObject>(target), std::nullopt};
    if (target == nullptr) return nullptr;
    if (floatTrack) {
        const std::string property = track.Property == AnimatedProperty::Alpha ? "Alpha" : track.PropertyName;
        if (const auto it = _explicit.find({track.Path, property}); it != _explicit.end()) {
            binding.Float = it->second;
        } else {
            binding.Float = AnimatedPropertyResolvers::For(GetWorld()).Resolve(property, *target);
        }
        if (!binding.Float || !binding.Float->Owner.IsAlive() || !binding.Float->Set) return nullptr;
    }
    return &binding;
}

void Animator::Write(const AnimationTrack& track, const AnimationValue& v) {
    Binding* binding = Resolve(track);
    if (binding == nullptr) return;
    SceneObject* target = binding->Target.Get();
    if (target == nullptr) return;
    switch (track.Property) {
        case AnimatedProperty::Position:
            target->GetTransform().SetLocalPosition(Vector3{v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Rotation:
            target->GetTransform().SetLocalRotation(Quaternion{v[0], v[1], v[2], v[3]});
            break;
        case AnimatedProperty::Scale:
            target->GetTransform().SetLocalScale(Vector3{v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Active:
            if (target->ActiveSelf() != (v[0] >= 0.5F)) target->SetActive(v[0] >= 0.5F);
            break;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Float:
            binding->Float->Set(v[0]);
            break;
    }
}

}  // namespace Engine
