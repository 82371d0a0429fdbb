/*
 * Applies sampled track values to scene objects, looking up a track's target once and then reusing
 * it. Write asks Resolve for a binding, which is cached by the track's address and rebuilt when
 * the target or the float's owner is gone or the track describes something else. Position,
 * rotation, scale and the active flag are set on the target itself, while alpha and named floats
 * go through the setter of a hand-made or resolved binding. Changing the root or adding a
 * hand-made binding empties the cache.
 */
#include "engine/animation/AnimationTargetWriter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void AnimationTargetWriter::SetRoot(SceneObject* root) {
    _root = Ref<SceneObject>(root);
    // The cached targets were found below the old root.
    _bindings.clear();
}

void AnimationTargetWriter::BindFloat(const std::string& path, const std::string& property,
                                      AnimatedFloatBinding binding) {
    _explicit[{path, property}] = std::move(binding);
    // A track may already be bound through a resolver; dropping the cache lets the new binding
    // take over at the next write.
    _bindings.clear();
}

AnimationTargetWriter::Binding* AnimationTargetWriter::Resolve(const AnimationTrack& track) {
    SceneObject* root = _root.Get();
    if (root == nullptr)
        return nullptr;
    Binding& binding = _bindings[&track];
    const bool floatTrack =
        track.Property == AnimatedProperty::Alpha || track.Property == AnimatedProperty::Float;
    // The object can outlive the owner of the bound float, so float tracks need this second check.
    const bool floatGone = floatTrack && (!binding.Float || !binding.Float->Owner.IsAlive());
    const bool sameTrack = binding.Path == track.Path && binding.Property == track.Property &&
                           binding.PropertyName == track.PropertyName;
    if (binding.Target.IsAlive() && !floatGone && sameTrack)
        return &binding;

    SceneObject* target = track.Path.empty() ? root : root->Find(track.Path);
    // When the path finds nothing, the entry is left without a live target, so the next write
    // searches again and picks up an object added later.
    binding = Binding{Ref<SceneObject>(target), std::nullopt, track.Path, track.Property, track.PropertyName};
    if (target == nullptr)
        return nullptr;
    if (floatTrack) {
        const std::string property = track.Property == AnimatedProperty::Alpha ? "Alpha" : track.PropertyName;
        if (const auto it = _explicit.find({track.Path, property}); it != _explicit.end()) {
            binding.Float = it->second;
        } else {
            binding.Float = AnimatedPropertyResolvers::For(root->GetWorld()).Resolve(property, *target);
        }
        if (!binding.Float || !binding.Float->Owner.IsAlive() || !binding.Float->Set)
            return nullptr;
    }
    return &binding;
}

void AnimationTargetWriter::Write(const AnimationTrack& track, const AnimationValue& v) {
    Binding* binding = Resolve(track);
    if (binding == nullptr)
        return;
    SceneObject* target = binding->Target.Get();
    if (target == nullptr)
        return;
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
            // The sampled flag arrives on every write, so SetActive is called only when it differs
            // from the object's own flag.
            if (target->ActiveSelf() != (v[0] >= 0.5F))
                target->SetActive(v[0] >= 0.5F);
            break;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Float:
            binding->Float->Set(v[0]);
            break;
    }
}

}  // namespace Engine
