#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Engine {
class RectTransform;
class ScrollView;
}  // namespace Engine

namespace Tavlin::Utils {

// A horizontal strip that spins like a wheel of fortune. The scroll view's content holds the same
// block of items three times; the strip is kept inside the middle copy by silent jumps of one block,
// so it can be flung or spun endlessly. It spins on its own, brakes to stop on a chosen item, always
// settles exactly on an item with an eased snap, and reports the item it settled on.
class RouletteInfiniteScrollBehaviour : public Engine::Component,
                                        public Engine::BeginDragHandler,
                                        public Engine::EndDragHandler {
public:
    enum class State : std::int32_t {
        Dragging = 0,
        FreeSpin = 1,
        ScrollToIndex = 2,
        InfiniteScrolling = 3,
        StopRequested = 4,
        Stopping = 5
    };

    // Longest time step the automatic motion uses, and the speed below which a free spin snaps.
    static constexpr float SafeMaxTimeDelta = 0.1f;
    static constexpr float MinSpeedToSnap = 20.0f;

    // The item (0 … block size − 1) the strip settled on, when it differs from the last one reported.
    Engine::SignalView<int> OnSnapPositionChanged() { return _snapPositionChanged; }
    std::function<void()> OnDragStarted;

    float UnitWidth = 350.0f;
    // Items of the content, all three copies together.
    int UnitCount = 5;
    float Offset = 0.0f;
    float SnapEasingSpeed = 5.0f;
    float Threshold = 0.5f;
    float InfiniteScrollSpeed = 100.0f;
    float Acceleration = 2.0f;
    float FreeSpinDeceleration = 0.1f;
    float BreakingSoftness = 0.5f;

    float BlockWidth() const { return UnitWidth * static_cast<float>(UnitCount / 3); }
    void ScrollToTargetIndex(int index);
    void SetTargetIndex(int index, bool scrollToClosest);
    // Spins at InfiniteScrollSpeed; the finger cannot drag the strip meanwhile.
    void StartInfiniteScrolling();
    // Brakes so that the strip comes to rest on the item; the callback runs once, before the final snap.
    void StopInfiniteScrollingAtTargetIndex(int index, std::function<void()> onScrollStopped);
    void SetScrollViewActive(bool active);
    bool IsScrollViewActive() const;
    // Makes the next settle report its item even when it is the same as before.
    void InvalidateCallbackState() { _prevTargetIndex = -1; }
    float GetPositionOfIndex(int index) const { return -UnitWidth * static_cast<float>(index) - Offset; }

    State CurrentState() const { return _state; }
    float Speed() const { return _scrollSpeed; }
    // One frame of the given length (what Update does).
    void Step(float deltaSeconds);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    int BlockSize() const { return UnitCount / 3 > 0 ? UnitCount / 3 : 1; }
    float ContentX() const;
    void SetContentX(float x);
    float DistanceToStop() const;
    void SpinStep(float dt);
    void SnapStep(float dt);
    void UpdateState();
    void SetTargetIndexToClosestByPosition();
    void Report();

    State _state = State::ScrollToIndex;
    float _lastDragPosition = 0.0f;
    float _lastDragSpeed = 0.0f;
    int _targetIndex = 0;
    int _prevTargetIndex = 0;
    int _scrollTargetIndex = 0;
    float _scrollSpeed = 0.0f;
    float _stopScrollAt = std::numeric_limits<float>::max();
    float _lastDistanceToStop = 0.0f;
    std::function<void()> _onScrollStopped;
    Engine::Ref<Engine::ScrollView> _targetScrollView;
    Engine::Ref<Engine::RectTransform> _targetTransform;
    Engine::Signal<int> _snapPositionChanged;
};

}  // namespace Tavlin::Utils
