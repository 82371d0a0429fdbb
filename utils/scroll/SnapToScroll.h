#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Engine {
class RectTransform;
class ScrollView;
}  // namespace Engine

namespace Tavlin::Utils {

// A pager for a list of equal cells: after a drag it eases the scroll view's content to the nearest
// cell and reports the cell index.
class SnapToScroll : public Engine::Component,
                     public Engine::BeginDragHandler,
                     public Engine::EndDragHandler {
public:
    enum class Direction : std::int32_t {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3
    };

    // The cell the content settled on, when it differs from the last one reported.
    Engine::SignalView<int> OnSnapPositionChanged() { return _snapPositionChanged; }
    float UnitSize = 350.0f;
    int UnitCount = 5;
    float Offset = 0.0f;
    float EasingSpeed = 10.0f;
    float Threshold = 0.1f;
    Direction ScrollDirection = Direction::LeftToRight;

    void SetTargetIndex(int id);
    int TargetIndex() const { return _targetIndex; }
    void SetScrollViewActive(bool active);
    bool IsScrollViewActive() const;
    void InvalidateCallbackState() { _prevTargetIndex = -1; }
    float GetPositionOfIndex(int index) const;
    void SetTargetIndexToClosestByPosition();
    // One frame of the given length (what Update does while not dragging).
    void ScrollToTargetIndex(float deltaSeconds);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsHorizontal() const {
        return ScrollDirection == Direction::LeftToRight || ScrollDirection == Direction::RightToLeft;
    }

    int _targetIndex = 0;
    int _prevTargetIndex = 0;
    Engine::Ref<Engine::ScrollView> _targetScrollView;
    Engine::Ref<Engine::RectTransform> _targetTransform;
    bool _isDragging = false;
    Engine::Signal<int> _snapPositionChanged;
};

}  // namespace Tavlin::Utils
