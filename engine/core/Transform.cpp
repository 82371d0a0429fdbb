/*
 * Turns local place values into world values and back by recursing through the parents. World
 * position, rotation and scale go through Remember, which keeps an answer with the world's place
 * version; a change stamps just the transform that changed, and a later read walks up the
 * ancestors' stamps to see whether the answer still holds. World setters convert into the parent's
 * space and then use the local setters. Hierarchy calls are forwarded to the owning SceneObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <limits>

namespace Engine {

WorldChange Transform::PlaceChange() const {
    const SceneObject* object = OwnerObject();
    return object == nullptr || object->HoldsUi() ? WorldChange::Layout : WorldChange::Visual;
}

// Stamps this transform alone; descendants learn of it when PlaceHeldSince walks up from them, so
// a change costs the same however large the subtree is.
void Transform::NotePlaceChange() {
    const SceneObject* object = OwnerObject();
    // Without a world nothing is remembered, so no answer can be stale; a stamp that never holds is safe.
    _placeStamp =
        object != nullptr ? object->_world.NotePlaceChange() : std::numeric_limits<std::uint64_t>::max();
}

std::uint64_t Transform::PlaceVersionNow() const {
    const SceneObject* object = OwnerObject();
    return object != nullptr ? object->_world.PlaceVersion() : 0;
}

bool Transform::PlaceHeldSince(std::uint64_t since) const {
    for (const SceneObject* node = OwnerObject(); node != nullptr; node = node->_parent) {
        // An equal stamp still holds: an answer remembered at version 7 survives an ancestor
        // stamped 7 and fails at 8.
        if (node->_transform->_placeStamp > since)
            return false;
    }
    return true;
}

Transform* Transform::Parent() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::LossyScale() const {
    return Remember(_knownScale, [this] {
        const Transform* parent = Parent();
        return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
    });
}

Quaternion Transform::Rotation() const {
    return Remember(_knownRotation, [this] {
        const Transform* parent = Parent();
        // The parent's turn goes on the left, so the local one applies first; normalizing at each
        // step keeps rounding error from growing with depth.
        return parent != nullptr ? (parent->Rotation() * _localRotation).Normalized() : _localRotation;
    });
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then turn, then move: with scale 2, no rotation and position (10, 0, 0), the point
    // (1, 0, 0) becomes (12, 0, 0) in the parent's space.
    const Vector3 inParent = LocalPosition() + _localRotation * Vector3::Scale(_localScale, localPoint);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = _localRotation.Inverse() * (inParent - LocalPosition());
    // An axis scaled to zero cannot be undone, so it answers 0 instead of dividing by zero;
    // SetPosition under such a parent therefore gets a local 0 there.
    auto divide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {divide(unrotated.X, _localScale.X), divide(unrotated.Y, _localScale.Y),
            divide(unrotated.Z, _localScale.Z)};
}

Vector3 Transform::Position() const {
    return Remember(_knownPosition, [this] {
        const Transform* parent = Parent();
        return parent != nullptr ? parent->TransformPoint(LocalPosition()) : LocalPosition();
    });
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, keepWorldPosition);
}

int Transform::ChildCount() const {
    return GetSceneObject().ChildCount();
}
Transform& Transform::GetChild(int index) const {
    return GetSceneObject().GetChild(index).GetTransform();
}
void Transform::SetAsLastSibling() {
    GetSceneObject().SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    GetSceneObject().SetAsFirstSibling();
}
int Transform::SiblingIndex() const {
    return GetSceneObject().SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetSceneObject().SetSiblingIndex(index);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().Find(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

void Transform::CopyLocalFrom(const Transform& other) {
    SetLocalPosition(other.LocalPosition());
    // Rotation and scale bypass their setters here, so the closing NotePlaceChange must stamp
    // them.
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    NotePlaceChange();
}

void Transform::Translate(const Vector3& offset) {
    SetPosition(Position() + Rotation() * offset);
}

}  // namespace Engine
