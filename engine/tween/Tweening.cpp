/*
 * Builds tweens of a transform's position, rotation or scale and hands them to the world's
 * TweenManager, which the first request creates and ties to the frame. Each helper supplies a
 * getter, a setter and an end value to TransformTween, which wraps them around a Ref and registers
 * the result. The getter runs when the tween starts, after its delay, and from then on the
 * manager's update drives the setter. Killing relies on the same object address that TargetOf
 * stored.
 */
#include "engine/tween/Tweening.h"

#include <cmath>

#include "engine/animation/ComponentTicker.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::Tweening {

TweenManager& Manager(World& world) {
    if (auto* existing = world.GetService<TweenManager>())
        return *existing;
    auto manager = std::make_shared<TweenManager>();
    // Taken before the move below, which leaves manager empty.
    TweenManager* raw = manager.get();
    world.SetService<TweenManager>(std::move(manager));
    HookServiceIntoFrame<TweenManager>(world, "Tweens", AnimationOrder::Tweens,
                                       [](TweenManager& m, World& w) {
                                           m.Update(w.GetTime().DeltaTime(), &w);
                                           // A tween still waiting out its delay needs frames too.
                                           if (m.ActiveCount() > 0)
                                               w.RequestWakeAt(w.GetTime().UnscaledTime());
                                       });
    return *raw;
}

// The address is the identity that Kill compares and the Ref answers whether the object still
// exists, so a stale address is never dereferenced.
TweenTarget TargetOf(const EngineObject& target) {
    // Ref needs a mutable pointer only to hand it back; the tween never writes through it.
    Ref<EngineObject> ref(const_cast<EngineObject*>(&target));
    return TweenTarget{&target, [ref] { return ref.IsAlive(); }};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosine = Quaternion::Dot(a, b);
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // other sign gives the shorter arc. With a dot of -0.5, b is negated and the angle becomes 60
    // degrees instead of 120.
    if (cosine < 0.0F) {
        b = Quaternion{-b.X, -b.Y, -b.Z, -b.W};
        cosine = -cosine;
    }
    float wa = 1.0F - t;
    float wb = t;
    // Nearly equal rotations keep the linear weights, because sin(angle) approaches 0 and would be
    // a divisor; this also keeps acos away from a cosine rounded above 1. At 60 degrees and t =
    // 0.5 both weights are sin 30 / sin 60, about 0.577.
    if (cosine < 0.9995F) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0F - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return Quaternion{a.X * wa + b.X * wb, a.Y * wa + b.Y * wb, a.Z * wa + b.Z * wb, a.W * wa + b.W * wb}
        .Normalized();
}

namespace {

// A tween of one transform value. The tween keeps a Ref to the transform, never its address: the
// manager drops it once the target is gone, and a read or write that came after would do nothing.
template <typename T, typename Get, typename Set>
std::shared_ptr<Tween> TransformTween(Transform& transform, Get get, Set set, T end, float duration,
                                      std::function<T(const T&, const T&, float)> interpolate = {}) {
    const Ref<Transform> ref(transform);
    return Manager(transform.GetWorld())
        .To<T>(
            [ref, get] {
                const Transform* t = ref.Get();
                return t != nullptr ? get(*t) : T{};
            },
            [ref, set](const T& value) {
                if (Transform* t = ref.Get())
                    set(*t, value);
            },
            end, duration, TargetOf(transform), std::move(interpolate));
}

}  // namespace

// A new tween doesn't replace a running one: two moves of one transform both write each frame, and
// the one added later wins. Kill the first to avoid that.
std::shared_ptr<Tween> Move(Transform& transform, const Vector3& position, float duration) {
    return TransformTween<Vector3>(
        transform, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, position, duration);
}

std::shared_ptr<Tween> LocalMove(Transform& transform, const Vector3& localPosition, float duration) {
    return TransformTween<Vector3>(
        transform, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, localPosition, duration);
}

std::shared_ptr<Tween> RotateQuaternion(Transform& transform, const Quaternion& rotation, float duration) {
    return TransformTween<Quaternion>(
        transform, [](const Transform& t) { return t.Rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, rotation, duration, Slerp);
}

std::shared_ptr<Tween> LocalRotateQuaternion(Transform& transform, const Quaternion& localRotation,
                                             float duration) {
    return TransformTween<Quaternion>(
        transform, [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, localRotation, duration, Slerp);
}

std::shared_ptr<Tween> Scale(Transform& transform, const Vector3& localScale, float duration) {
    return TransformTween<Vector3>(
        transform, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, localScale, duration);
}

// The value is the final local scale on all three axes, not a factor: from 3, a uniformScale of 2
// ends at 2.
std::shared_ptr<Tween> Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

// Looks the manager up directly so that killing never creates one. The target must be the object
// the tween was made for, which for Move is the transform itself.
int Kill(World& world, const EngineObject& target, bool complete) {
    auto* manager = world.GetService<TweenManager>();
    return manager == nullptr ? 0 : manager->Kill(&target, complete);
}

}  // namespace Engine::Tweening
