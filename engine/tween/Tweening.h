#pragma once

#include <functional>
#include <memory>

#include "engine/core/EngineObject.h"
#include "engine/core/MathQuaternion.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class Transform;
class World;

// The tweening library as the game calls it: tweens of transforms and of any value held by a scene object
// or component, run by the world's TweenManager in the frame's Animation phase (scaled frame time). Every
// tween is tied to its target: it stops touching it once the target is destroyed, and KillTweens finds it.
namespace Tweening {

// The world's tween manager, made and hooked into the frame on first use.
TweenManager& Manager(World& world);

// A target description for tweens of an engine object (checked through a safe reference).
TweenTarget TargetOf(const EngineObject& target);

std::shared_ptr<Tween> Move(Transform& transform, const Vector3& position, float duration);
std::shared_ptr<Tween> LocalMove(Transform& transform, const Vector3& localPosition, float duration);
std::shared_ptr<Tween> RotateQuaternion(Transform& transform, const Quaternion& rotation, float duration);
std::shared_ptr<Tween> LocalRotateQuaternion(Transform& transform, const Quaternion& localRotation,
                                             float duration);
std::shared_ptr<Tween> Scale(Transform& transform, const Vector3& localScale, float duration);
std::shared_ptr<Tween> Scale(Transform& transform, float uniformScale, float duration);

// Any value through a getter and setter, owned by a scene object or component (the tween's target).
template <typename T>
std::shared_ptr<Tween> Value(World& world, const EngineObject& owner, std::function<T()> getter,
                             std::function<void(const T&)> setter, T endValue, float duration) {
    return Manager(world).To<T>(std::move(getter), std::move(setter), std::move(endValue), duration,
                                TargetOf(owner));
}

// Kills every tween of the target; with complete, each jumps to its end first. Returns how many.
int Kill(World& world, const EngineObject& target, bool complete = false);

// Spherical interpolation along the shorter arc.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace Tweening

}  // namespace Engine
