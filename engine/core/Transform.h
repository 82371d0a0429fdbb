#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/MathQuaternion.h"
#include "engine/core/MathVector.h"

namespace Engine {

// Position, rotation and scale of a scene object relative to its parent; every object has exactly
// one (the first component). World values combine the ancestors': world position = parent's world
// position + parent's world rotation * (parent's world scale * local position). Axes: x right, y up.
class Transform : public Component {
public:
    virtual Vector3 LocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(const Vector3& position) {
        AssignPlace(_localPosition, position, PlaceChange());
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        AssignPlace(_localRotation, rotation.Normalized(), PlaceChange());
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { AssignPlace(_localScale, scale, PlaceChange()); }

    // The world position; remembered until this transform or an ancestor changes (World::PlaceVersion).
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    // The world rotation; remembered as Position() is.
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // The world scale (product of the local scales up the tree); remembered as Position() is.
    Vector3 LossyScale() const;

    // Moves the object along its own axes (x right, y up, z forward as it is turned now), by world
    // units; its scale does not stretch the step.
    void Translate(const Vector3& offset);
    // Moves the object along its parent's axes, by the parent's units (a plain local position change).
    void TranslateLocal(const Vector3& offset) { SetLocalPosition(LocalPosition() + offset); }
    // Turns the object about its own axes by Euler angles in degrees (z, then x, then y).
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees));
    }
    // Turns the object about one of its own axes by degrees.
    void Rotate(const Vector3& axis, float degrees) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    }

    // A point from this transform's local space to world space, and back.
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;

    // The parent's transform, or nullptr for a root.
    Transform* Parent() const;
    // Same as SceneObject::SetParent.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by relative path (see SceneObject::Find).
    Transform* Find(std::string_view path) const;

protected:
    friend class SceneObject;
    // What moving this transform changes: the UI's layout when a UI element is this object or below
    // it (its rectangle on screen follows), else only the picture (a world object in the laboratory).
    WorldChange PlaceChange() const;
    // Copies the local values of another transform (used when the kind of transform changes).
    void CopyLocalFrom(const Transform& other);

    // Sets a field of the place, marks the change and counts it (see NotePlaceChange), when the value
    // really differs.
    template <typename T, typename U>
    void AssignPlace(T& field, U&& value, WorldChange change) {
        if (!(field == value)) {
            field = std::forward<U>(value);
            MarkChanged(change);
            NotePlaceChange();
        }
    }
    // Counts a change of this transform's own values or of its parent: world answers remembered by it
    // or below it no longer hold. Every write of a value a world answer reads must call it.
    void NotePlaceChange();
    // The world's place version now; 0 without an owner (nothing is remembered then).
    std::uint64_t PlaceVersionNow() const;
    // Whether neither this transform nor an ancestor changed after place version `since`.
    bool PlaceHeldSince(std::uint64_t since) const;
    // A world answer remembered with the place version it held at (0: none).
    template <typename T>
    struct Remembered {
        T Value{};
        std::uint64_t At = 0;
    };
    // The remembered answer while neither this transform nor an ancestor has changed since it was made;
    // else compute()'s, remembered now. A held answer moves up to the version now, so that the next read
    // checks nothing while nothing moves.
    template <typename T, typename Compute>
    T Remember(Remembered<T>& memo, Compute compute) const {
        const std::uint64_t now = PlaceVersionNow();
        if (memo.At != 0 && now != 0 && (memo.At == now || PlaceHeldSince(memo.At))) {
            memo.At = now;
            return memo.Value;
        }
        memo.Value = compute();
        memo.At = now;
        return memo.Value;
    }

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();

private:
    // The place version of the last change of this transform's own values or parent.
    std::uint64_t _placeStamp = 0;
    mutable Remembered<Vector3> _knownPosition;
    mutable Remembered<Quaternion> _knownRotation;
    mutable Remembered<Vector3> _knownScale;
};

}  // namespace Engine
