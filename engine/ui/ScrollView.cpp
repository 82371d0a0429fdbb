#include "engine/ui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* ScrollView::ViewRect() const {
    if (RectTransform* view = Viewport.Get()) {
        return view;
    }
    return GetSceneObject().GetRectTransform();
}

Vector2 ScrollView::ContentPosition() const {
    const RectTransform* content = Content.Get();
    return content != nullptr ? content->AnchoredPosition() : Vector2{};
}

void ScrollView::SetContentPosition(const Vector2& position) {
    if (RectTransform* content = Content.Get()) {
        content->SetAnchoredPosition(position);
        _written = position;
        _x.SetPosition(position.X);
        _y.SetPosition(position.Y);
    }
}

// Copied before each drag and each frame, so the public settings can be changed at any time
// without a setter.
void ScrollView::Configure(ScrollMotion& motion) const {
    motion.Elastic = MovementType == ScrollMovement::Elastic;
    motion.Inertia = Inertia;
    motion.Elasticity = Elasticity;
    motion.DecelerationRate = DecelerationRate;
}

void ScrollView::UpdateRanges() {
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return;
    }
    // Both rectangles in the viewport's local space (the content is usually the viewport's child).
    const Rect viewRect = view->GetRect();
    const auto corners = content->GetWorldCorners();
    const Vector3 low = view->InverseTransformPoint(corners[0]);
    const Vector3 high = view->InverseTransformPoint(corners[2]);
    const Vector2 position = content->AnchoredPosition();
    const float contentWidth = high.X - low.X;
    const float contentHeight = high.Y - low.Y;

    // Horizontal: the left edges meet at one end, the right edges at the other.
    const float alignLeft = position.X + (viewRect.X - low.X);
    // Position plus the remaining gap is the anchored position at which the edges meet. With
    // content 1000 wide in a viewport 400 wide, left edges level at position 0, this end is 0 +
    // (400 - 1000) = -600 and the range is -600 to 0.
    const float alignRight = position.X + (viewRect.X + viewRect.Width - high.X);
    if (contentWidth > viewRect.Width) {
        _x.SetRange(alignRight, alignLeft);
    } else {
        // Content that fits has nothing to scroll, so both ends collapse to the left-aligned
        // position.
        _x.SetRange(alignLeft, alignLeft);
    }
    // Vertical: the top edges meet at one end, the bottom edges at the other.
    const float alignTop = position.Y + (viewRect.Y + viewRect.Height - high.Y);
    const float alignBottom = position.Y + (viewRect.Y - low.Y);
    if (contentHeight > viewRect.Height) {
        _y.SetRange(alignTop, alignBottom);
    } else {
        _y.SetRange(alignTop, alignTop);
    }
    // Replaces the measured limits with ones so wide that ordinary positions are neither clamped
    // nor sprung back.
    if (MovementType == ScrollMovement::Unrestricted) {
        _x.SetRange(-1e9f, 1e9f);
        _y.SetRange(-1e9f, 1e9f);
    }
}

Vector2 ScrollView::NormalizedPosition() const {
    const auto normal = [](const ScrollMotion& motion, float position, bool flip) {
        const float span = motion.Max() - motion.Min();
        // Without a scrollable range the share is 0 on either axis, which also avoids dividing by
        // zero.
        if (span <= 0.0f) {
            return 0.0f;
        }
        const float t = (position - motion.Min()) / span;
        return flip ? 1.0f - t : t;
    };
    const Vector2 position = ContentPosition();
    // Moving the content left (smaller x) shows more of its right side; moving it up shows its bottom.
    return {normal(_x, position.X, true), normal(_y, position.Y, true)};
}

void ScrollView::SetNormalizedPosition(const Vector2& position) {
    UpdateRanges();
    const auto at = [](const ScrollMotion& motion, float t) {
        // Inverse of the flipped share above: in a range of 0 to 600, 0.25 gives 600 - 600 * 0.25
        // = 450, which reads back as 1 - 450 / 600 = 0.25.
        return motion.Max() - (motion.Max() - motion.Min()) * t;
    };
    Vector2 target = ContentPosition();
    if (Horizontal) {
        target.X = at(_x, std::clamp(position.X, 0.0f, 1.0f));
    }
    if (Vertical) {
        target.Y = at(_y, std::clamp(position.Y, 0.0f, 1.0f));
    }
    SetContentPosition(target);
}

void ScrollView::StopMovement() {
    _x.SetVelocity(0.0f);
    _y.SetVelocity(0.0f);
}

void ScrollView::OnPointerDown(PointerEventData&) {
    if (IsActiveAndEnabled()) {
        StopMovement();
    }
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || Content.Get() == nullptr) {
        return;
    }
    eventData.Used = true;
    UpdateRanges();
    Configure(_x);
    Configure(_y);
    const Vector2 position = ContentPosition();
    // The positions must be set before BeginDrag, which takes its unresisted drag target from
    // them.
    _x.SetPosition(position.X);
    _y.SetPosition(position.Y);
    _x.BeginDrag();
    _y.BeginDrag();
    _dragging = true;
    OnBeginDragEvent.Invoke();
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsActiveAndEnabled()) {
        return;
    }
    RectTransform* view = ViewRect();
    // Converts the pointer's movement into the viewport's units: at scale 2, a movement of 30
    // shifts the content by 15. An axis with zero scale is skipped, since it cannot be divided by.
    const Vector3 scale = view != nullptr ? view->LossyScale() : Vector3::One();
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (Horizontal && scale.X != 0.0f) {
        _x.Drag(eventData.Delta.X / scale.X, dt);
    }
    if (Vertical && scale.Y != 0.0f) {
        _y.Drag(eventData.Delta.Y / scale.Y, dt);
    }
    WriteBack();
}

void ScrollView::OnEndDrag(PointerEventData&) {
    // Also ignores the end of a drag that OnDisable has already cancelled, so no end event is
    // raised for it.
    if (!_dragging) {
        return;
    }
    _dragging = false;
    _x.EndDrag();
    _y.EndDrag();
    OnEndDragEvent.Invoke();
}

void ScrollView::OnScrollWheel(const Vector2& steps) {
    if (!IsActiveAndEnabled() || _dragging || Content.Get() == nullptr) {
        return;
    }
    UpdateRanges();
    StopMovement();
    // Wheel away from the player shows what is above (content down); the wheel never pulls past an end.
    Vector2 position = ContentPosition();
    if (Vertical) {
        // With a step of 80, one positive wheel step takes position 200 to 120, and position 50 to
        // the limit 0 instead of -30.
        position.Y = std::clamp(position.Y - steps.Y * WheelStep, _y.Min(), _y.Max());
    }
    if (Horizontal) {
        position.X = std::clamp(position.X + steps.X * WheelStep, _x.Min(), _x.Max());
    }
    SetContentPosition(position);
    // The content has already been moved; this call is what tells the listeners.
    WriteBack();
}

void ScrollView::OnDisable() {
    if (_dragging) {
        _dragging = false;
        _x.EndDrag();
        _y.EndDrag();
    }
    StopMovement();
}

void ScrollView::LateUpdate() {
    if (Content.Get() == nullptr) {
        return;
    }
    if (!_dragging) {
        // Outside code may have moved the content; continue from where it is. (The motion runs ahead of
        // the content by less than a pixel when WriteBack left a step unshown.)
        const Vector2 position = ContentPosition();
        if (!_written || std::fabs(position.X - _written->X) > 0.001f) {
            _x.SetPosition(position.X);
        }
        if (!_written || std::fabs(position.Y - _written->Y) > 0.001f) {
            _y.SetPosition(position.Y);
        }
    }
    UpdateRanges();
    Configure(_x);
    Configure(_y);
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (Horizontal) {
        _x.Update(dt);
    }
    if (Vertical) {
        _y.Update(dt);
    }
    WriteBack();
}

void ScrollView::WriteBack() {
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 shown = content->AnchoredPosition();
    Vector2 position = shown;
    if (Horizontal) {
        position.X = _x.Position();
    }
    if (Vertical) {
        position.Y = _y.Position();
    }
    // A step of less than half a pixel is not shown while the content moves (nor float noise at rest,
    // where the ranges measured from the content's corners may differ by a ten-thousandth from frame
    // to frame): nothing visible would change, yet the frame would be drawn again.
    const Vector3 scale = content->LossyScale();
    const float pixelsX = std::fabs(position.X - shown.X) * std::fabs(scale.X);
    const float pixelsY = std::fabs(position.Y - shown.Y) * std::fabs(scale.Y);
    const bool moving = _dragging || _x.IsMoving() || _y.IsMoving();
    const float units = std::max(std::fabs(position.X - shown.X), std::fabs(position.Y - shown.Y));
    const bool unseen = moving ? (pixelsX < 0.5f && pixelsY < 0.5f) : units <= 0.001f;
    if (unseen) {
        position = shown;
    } else {
        content->SetAnchoredPosition(position);
    }
    _written = position;
    if (position != _lastReported) {
        _lastReported = position;
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace Engine
