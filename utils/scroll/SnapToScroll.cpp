/*
 * Eases a scroll view's content towards one target cell, frame by frame, along a single axis. A
 * drag only sets a flag that pauses the easing; when it ends, the content's position is turned
 * into a target index and the easing resumes. The event comes from the easing step, once the
 * content is within Threshold of the target, not from choosing the target.
 */
#include "utils/scroll/SnapToScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"

namespace Tavlin::Utils {

void SnapToScroll::Awake() {
    // Content is read once here; without a scroll view the transform stays empty and the easing
    // does nothing.
    _targetScrollView = GetSceneObject().GetComponent<Engine::ScrollView>();
    if (Engine::ScrollView* view = _targetScrollView.Get())
        _targetTransform = view->Content;
}

void SnapToScroll::SetTargetIndex(int id) {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low ≤
    // high; with 5 cells, 7 becomes 4.
    _targetIndex = std::clamp(id, 0, std::max(UnitCount - 1, 0));
}

void SnapToScroll::SetScrollViewActive(bool active) {
    if (Engine::ScrollView* view = _targetScrollView.Get())
        view->SetEnabled(active);
}

bool SnapToScroll::IsScrollViewActive() const {
    const Engine::ScrollView* view = _targetScrollView.Get();
    return view != nullptr && view->IsActiveAndEnabled();
}

float SnapToScroll::GetPositionOfIndex(int index) const {
    // With no offset, cell 2 of 350 units sits at +700 here and at −700 in the other two
    // directions.
    if (ScrollDirection == Direction::RightToLeft || ScrollDirection == Direction::BottomToTop)
        return UnitSize * static_cast<float>(index) - Offset;
    return UnitSize * static_cast<float>(-index) - Offset;
}

void SnapToScroll::Update() {
    if (!_isDragging)
        ScrollToTargetIndex(GetWorld().GetTime().DeltaTime());
}

void SnapToScroll::ScrollToTargetIndex(float deltaSeconds) {
    Engine::RectTransform* content = _targetTransform.Get();
    if (content == nullptr)
        return;
    const Engine::Vector2 position = content->AnchoredPosition();
    const float current = IsHorizontal() ? position.X : position.Y;
    const float target = GetPositionOfIndex(_targetIndex);
    if (std::fabs(current - target) <= Threshold) {
        if (_targetIndex != _prevTargetIndex) {
            // Stored before raising, so a handler that calls InvalidateCallbackState keeps its −1.
            _prevTargetIndex = _targetIndex;
            _snapPositionChanged.Raise(_targetIndex);
        }
        return;
    }
    // Covers a share of the remaining distance: 0.016 s at speed 10 moves 16 %, so 0 towards −350
    // gives −56. The upper clamp keeps a long frame from overshooting.
    const float t = std::clamp(deltaSeconds * EasingSpeed, 0.0f, 1.0f);
    const float next = current + (target - current) * t;
    content->SetAnchoredPosition(IsHorizontal() ? Engine::Vector2{next, position.Y}
                                                : Engine::Vector2{position.X, next});
}

void SnapToScroll::SetTargetIndexToClosestByPosition() {
    const Engine::RectTransform* content = _targetTransform.Get();
    if (content == nullptr)
        return;
    const Engine::Vector2 position = content->AnchoredPosition();
    float a = 0.0f;
    switch (ScrollDirection) {
        case Direction::LeftToRight:
            a = position.X;
            break;
        case Direction::RightToLeft:
            a = -position.X;
            break;
        case Direction::BottomToTop:
            a = -position.Y;
            break;
        case Direction::TopToBottom:
            a = position.Y;
            break;
    }
    // Left to right without offset, −800 gives 800 / 350 ≈ 2.29 and so cell 2.
    SetTargetIndex(static_cast<int>(std::fabs(std::nearbyint((-a - Offset) / UnitSize))));
}

void SnapToScroll::OnBeginDrag(Engine::PointerEventData&) {
    _isDragging = true;
}

void SnapToScroll::OnEndDrag(Engine::PointerEventData&) {
    _isDragging = false;
    SetTargetIndexToClosestByPosition();
}

}  // namespace Tavlin::Utils
