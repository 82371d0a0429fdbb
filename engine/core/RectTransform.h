#pragma once

#include <array>
#include <cstdint>

#include "engine/core/MathRect.h"
#include "engine/core/Transform.h"

namespace Engine {

// The transform of a user-interface element: a rectangle placed relative to its parent's rectangle.
// The anchors (0..1 of the parent rectangle, per axis) give the reference area; the size is the
// anchors' span of the parent size plus SizeDelta; the pivot (0..1 of its own rectangle) is the point
// that sits at AnchoredPosition from the anchors' reference point (the anchors blended by the pivot).
// Under a parent without a rectangle the parent size counts as zero (a root canvas sets its size with
// SizeDelta).
class RectTransform : public Transform {
public:
    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor) { AssignPlace(_anchorMin, anchor, WorldChange::Layout); }
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor) { AssignPlace(_anchorMax, anchor, WorldChange::Layout); }
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot) { AssignPlace(_pivot, pivot, WorldChange::Layout); }
    const Vector2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) {
        AssignPlace(_anchoredPosition, position, WorldChange::Layout);
    }
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size) { AssignPlace(_sizeDelta, size, WorldChange::Layout); }

    // The rectangle in its own local space (the pivot at the origin); remembered until this rectangle or
    // an ancestor changes (World::PlaceVersion).
    Rect GetRect() const;
    // Sets the size along one axis (0 = x, 1 = y) by changing SizeDelta for the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right. Remembered as
    // GetRect is.
    std::array<Vector3, 4> GetWorldCorners() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(const Vector3& position) override;

private:
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    // GetRect's and GetWorldCorners's last answers (see Transform::Remember).
    mutable Remembered<Rect> _knownRect;
    mutable Remembered<std::array<Vector3, 4>> _knownCorners;
};

}  // namespace Engine
