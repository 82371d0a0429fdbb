/*
 * Works out a user-interface rectangle's size, position and world corners from its anchors, pivot
 * and SizeDelta. Sizes depend on the parent, so a query climbs through each parent's GetRect until
 * it meets a parent without a rectangle, which counts as an empty one. GetRect and GetWorldCorners
 * remember their answers, so a change to an input must be noted or they go stale.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

#include <bit>
#include <cstdint>

namespace Engine {

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = GetSceneObject().Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetRectTransform() : nullptr;
    return parentRect != nullptr ? parentRect->GetRect() : Rect{};
}

Vector2 RectTransform::ParentSize() const {
    return ParentRect().Size();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // With anchors 0 and 1 and a pivot of 0.25 the point lies at 0.25 of the parent; when both
    // anchors are equal the pivot drops out.
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

Rect RectTransform::GetRect() const {
    return Remember(_knownRect, [this] {
        // A parent 400 wide with anchors 0.25 and 0.75 gives 200; a SizeDelta of 20 makes it 220,
        // and a pivot of 0.5 then puts the left edge at -110.
        const Vector2 size = Vector2::Scale(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
        return Rect{-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
    });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vector2 span = Vector2::Scale(ParentSize(), _anchorMax - _anchorMin);
    float& delta = axis == 0 ? _sizeDelta.X : _sizeDelta.Y;
    // The reverse of GetRect's sum: a wanted 220 over a span of 200 leaves a delta of 20. The
    // delta is negative when the size is smaller than the span.
    const float wanted = size - (axis == 0 ? span.X : span.Y);
    // Layout sets sizes this way without marking a change (it runs as the layout is made), but answers
    // remembered from the old size no longer hold.
    if (std::bit_cast<std::uint32_t>(delta) != std::bit_cast<std::uint32_t>(wanted)) {
        delta = wanted;
        NotePlaceChange();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return Remember(_knownCorners, [this] {
        const Rect rect = GetRect();
        return std::array<Vector3, 4>{TransformPoint({rect.X, rect.Y, 0}),
                                      TransformPoint({rect.X, rect.Y + rect.Height, 0}),
                                      TransformPoint({rect.X + rect.Width, rect.Y + rect.Height, 0}),
                                      TransformPoint({rect.X + rect.Width, rect.Y, 0})};
    });
}

Vector3 RectTransform::LocalPosition() const {
    const Vector2 xy = AnchorReference() + _anchoredPosition;
    // Only Z is taken from _localPosition; X and Y are worked out anew, so they follow the
    // parent's size.
    return {xy.X, xy.Y, _localPosition.Z};
}

void RectTransform::SetLocalPosition(const Vector3& position) {
    // The inverse of LocalPosition for the parent as it is now. What is stored is the offset from
    // the anchors, so a later resize of the parent can still move the element.
    AssignPlace(_anchoredPosition, position.XY() - AnchorReference(), WorldChange::Layout);
    AssignPlace(_localPosition.Z, position.Z, WorldChange::Layout);
}

}  // namespace Engine
