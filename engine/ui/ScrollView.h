#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/ScrollWheelHandler.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// How far a scroll view's content may leave its viewport.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };

// A scrollable area: the content rectangle (a child of the viewport) moves under the finger, glides on
// after a fling and springs back at the ends. Dragging raises begin/end drag on every component of its
// object (scroll behaviours listen there) and the listeners below. While the component is disabled
// the content does not move. The content position is the content's anchored position.
class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public PointerDownHandler,
                   public ScrollWheelHandler {
public:
    Ref<RectTransform> Content;
    // The visible area; the scroll view's own rectangle when not set.
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    ScrollMovement MovementType = ScrollMovement::Elastic;
    bool Inertia = true;
    float Elasticity = 0.1f;
    float DecelerationRate = 0.135f;
    // Canvas units the content moves per mouse-wheel step.
    float WheelStep = 80.0f;

    UiEvent<Vector2> OnValueChanged;
    UiEvent<> OnBeginDragEvent;
    UiEvent<> OnEndDragEvent;

    Vector2 ContentPosition() const;
    void SetContentPosition(const Vector2& position);
    // 0..1 across the scrollable range: x 0 = left edge shown, y 1 = top edge shown.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    Vector2 Velocity() const { return {_x.Velocity(), _y.Velocity()}; }
    void StopMovement();
    bool IsDragging() const { return _dragging; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScrollWheel(const Vector2& steps) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // Updates the allowed ranges of both axes from the content and viewport rectangles.
    void UpdateRanges();
    void Configure(ScrollMotion& motion) const;
    void WriteBack();

    ScrollMotion _x;
    ScrollMotion _y;
    bool _dragging = false;
    Vector2 _lastReported;
    // Where this view last put the content (outside code may move it too).
    std::optional<Vector2> _written;
};

}  // namespace Engine
