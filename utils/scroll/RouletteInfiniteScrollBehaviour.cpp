/*
 * Drives an endless horizontal reel whose units form three equal blocks, moving the content by one
 * block whenever it leaves the middle range so that it never runs out. Step is the centre: it
 * moves the content by SpinStep or SnapStep, then lets UpdateState choose the next state. A drag
 * passes through Dragging and FreeSpin, a driven spin through InfiniteScrolling, StopRequested and
 * Stopping, and both end in ScrollToIndex, which eases onto a unit and reports it. _targetIndex is
 * the item within a block, while _scrollTargetIndex is the particular copy being approached.
 */
#include "utils/scroll/RouletteInfiniteScrollBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/SharedRandom.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"

namespace Tavlin::Utils {
namespace {

// The clamp keeps a long frame from overshooting the goal.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void RouletteInfiniteScrollBehaviour::Awake() {
    _targetScrollView = GetSceneObject().GetComponent<Engine::ScrollView>();
    if (Engine::ScrollView* view = _targetScrollView.Get())
        _targetTransform = view->Content;
}

float RouletteInfiniteScrollBehaviour::ContentX() const {
    const Engine::RectTransform* content = _targetTransform.Get();
    return content != nullptr ? content->AnchoredPosition().X : 0.0f;
}

void RouletteInfiniteScrollBehaviour::SetContentX(float x) {
    if (Engine::RectTransform* content = _targetTransform.Get())
        content->SetAnchoredPosition({x, content->AnchoredPosition().Y});
}

void RouletteInfiniteScrollBehaviour::ScrollToTargetIndex(int index) {
    _state = State::ScrollToIndex;
    SetTargetIndex(index, true);
}

// Without scrollToClosest the copy in the middle block is taken. Otherwise the three copies
// compete: with 15 units, index 2 is compared at 2, 7 and 12, and the nearest to the current
// offset wins, the lower one on a tie.
void RouletteInfiniteScrollBehaviour::SetTargetIndex(int index, bool scrollToClosest) {
    index = std::clamp(index, 0, std::max(UnitCount - 1, 0)) % BlockSize();
    _targetIndex = index;
    if (!scrollToClosest) {
        _scrollTargetIndex = BlockSize() + index;
        return;
    }
    const float x = ContentX();
    _scrollTargetIndex = index;
    float best = std::fabs(GetPositionOfIndex(index) - x);
    for (int copy = 1; copy <= 2; ++copy) {
        const int candidate = index + (copy * UnitCount) / 3;
        const float distance = std::fabs(GetPositionOfIndex(candidate) - x);
        if (distance < best) {
            best = distance;
            _scrollTargetIndex = candidate;
        }
    }
}

void RouletteInfiniteScrollBehaviour::StartInfiniteScrolling() {
    _state = State::InfiniteScrolling;
    // The scroll view stays off through stopping and snapping unless the caller turns it on again.
    SetScrollViewActive(false);
    _scrollSpeed = 0.0f;
    _stopScrollAt = std::numeric_limits<float>::max();
}

void RouletteInfiniteScrollBehaviour::StopInfiniteScrollingAtTargetIndex(
    int index, std::function<void()> onScrollStopped) {
    // The order matters: the stop point is worked out from the copy chosen here, and the first
    // distance from the stop point.
    SetTargetIndex(index, false);
    _onScrollStopped = std::move(onScrollStopped);
    // Brake to a point 30 to 40 per cent of an item beside the target; the snap eases the rest.
    const float share = 0.3f + 0.1f * Engine::SharedRandom::Fraction();
    // With units 200 wide the stop point lies 60 to 80 away from the target, on either side.
    const float side = Engine::SharedRandom::Fraction() > 0.5f ? -1.0f : 1.0f;
    _stopScrollAt = GetPositionOfIndex(_scrollTargetIndex) + side * UnitWidth * share;
    _state = State::StopRequested;
    _lastDistanceToStop = DistanceToStop();
}

void RouletteInfiniteScrollBehaviour::SetScrollViewActive(bool active) {
    if (Engine::ScrollView* view = _targetScrollView.Get())
        view->SetEnabled(active);
}

bool RouletteInfiniteScrollBehaviour::IsScrollViewActive() const {
    const Engine::ScrollView* view = _targetScrollView.Get();
    return view != nullptr && view->IsActiveAndEnabled();
}

// The distance left while the content moves towards smaller x. With a block of 1000 and a stop at
// -1500, an offset of -1400 gives 100, while -1510 gives -10 + 1000 = 990. That sudden rise is how
// UpdateState notices that the point has been passed.
float RouletteInfiniteScrollBehaviour::DistanceToStop() const {
    const float d = ContentX() - _stopScrollAt;
    return d <= 0.0f ? d + BlockWidth() : d;
}

void RouletteInfiniteScrollBehaviour::Update() {
    Step(GetWorld().GetTime().DeltaTime());
}

void RouletteInfiniteScrollBehaviour::Step(float deltaSeconds) {
    if (_state == State::Dragging) {
        // Positive when the content moves left, the same sense as _scrollSpeed, so OnEndDrag can
        // hand it over unchanged. Going from -1400 to -1420 in 0.02 s gives 1000.
        const float x = ContentX();
        if (deltaSeconds > 0.0f)
            _lastDragSpeed = (_lastDragPosition - x) / deltaSeconds;
        _lastDragPosition = x;
        return;
    }
    // Limits the travel of one step, since SpinStep shifts the content back by a single block
    // only.
    const float dt = std::min(deltaSeconds, SafeMaxTimeDelta);
    if (_state == State::ScrollToIndex)
        SnapStep(dt);
    else
        SpinStep(dt);
    UpdateState();
    // Taken after the move and the state change, so the next step compares against the position it
    // starts from.
    if (_state != State::ScrollToIndex)
        _lastDistanceToStop = DistanceToStop();
}

void RouletteInfiniteScrollBehaviour::SpinStep(float dt) {
    switch (_state) {
        case State::InfiniteScrolling:
        case State::StopRequested:
            // The sign of the setting is dropped because DistanceToStop counts on movement to the
            // left.
            _scrollSpeed = Lerp(_scrollSpeed, std::fabs(InfiniteScrollSpeed), Acceleration * dt);
            break;
        case State::FreeSpin:
            _scrollSpeed = Lerp(_scrollSpeed, 0.0f, FreeSpinDeceleration * dt);
            break;
        // At speed 400 with 200 left, the exact braking is 400 * 400 / 400 = 400 per second; a
        // softness of 0.5 raises it to 600. The cut-off at Threshold supplies the zero that
        // UpdateState waits for.
        case State::Stopping: {
            const float d = DistanceToStop();
            if (d > _lastDistanceToStop || d <= 0.0f) {
                _scrollSpeed = 0.0f;
            } else {
                // speed² / 2d stops exactly at the point; the softness factor brakes harder than that.
                _scrollSpeed += _scrollSpeed * _scrollSpeed / (-2.0f * d) * (BreakingSoftness + 1.0f) * dt;
                if (_scrollSpeed <= Threshold)
                    _scrollSpeed = 0.0f;
            }
            break;
        }
        case State::Dragging:
        case State::ScrollToIndex:
            break;
    }
    // Keeps the offset between one and two blocks to the left. With a block of 1000, -2010 becomes
    // -1010 and -990 becomes -1990, which goes unseen because each block shows the same items.
    float p = Offset + (ContentX() - _scrollSpeed * dt);
    if (p >= -BlockWidth())
        p -= BlockWidth();
    if (p <= -2.0f * BlockWidth())
        p += BlockWidth();
    SetContentX(p - Offset);
}

void RouletteInfiniteScrollBehaviour::UpdateState() {
    switch (_state) {
        case State::StopRequested:
            if (DistanceToStop() > _lastDistanceToStop) {
                // The stop point has just been passed: brake over one more block.
                _state = State::Stopping;
                // Run again at once, so that a reel already at rest finishes in this same step.
                UpdateState();
            }
            break;
        case State::FreeSpin:
            if (std::fabs(_scrollSpeed) < MinSpeedToSnap) {
                SetTargetIndexToClosestByPosition();
                _state = State::ScrollToIndex;
                SetTargetIndex(_targetIndex, true);
            }
            break;
        case State::Stopping:
            if (_scrollSpeed <= 0.0f) {
                if (_onScrollStopped) {
                    // The callback is taken out and cleared first, so it runs once and may
                    // register another. A state it sets is replaced by ScrollToIndex just below,
                    // but a new _targetIndex is kept.
                    const auto callback = std::move(_onScrollStopped);
                    _onScrollStopped = nullptr;
                    callback();
                }
                _state = State::ScrollToIndex;
                SetTargetIndex(_targetIndex, true);
            }
            break;
        case State::ScrollToIndex:
        case State::InfiniteScrolling:
        case State::Dragging:
            break;
    }
}

void RouletteInfiniteScrollBehaviour::SnapStep(float dt) {
    const int block = BlockSize();
    // Moves a target in an outer block to the middle one and shifts the content by the same width,
    // leaving the distance between them unchanged. With 15 units, targets 12 and 2 both become 7.
    // The offset is therefore read only afterwards.
    if (_scrollTargetIndex >= (2 * UnitCount) / 3) {
        SetContentX(ContentX() + BlockWidth());
        _scrollTargetIndex = block + _scrollTargetIndex % block;
    } else if (_scrollTargetIndex < UnitCount / 3) {
        SetContentX(ContentX() - BlockWidth());
        _scrollTargetIndex = block + _scrollTargetIndex % block;
    }
    const float target = GetPositionOfIndex(_scrollTargetIndex);
    const float x = ContentX();
    if (std::fabs(x - target) <= Threshold)
        Report();
    else
        SetContentX(Lerp(x, target, SnapEasingSpeed * dt));
}

// With units 200 wide and no Offset, -1450 gives 7.25 and so unit 7, which is item 2 in blocks of
// 5.
void RouletteInfiniteScrollBehaviour::SetTargetIndexToClosestByPosition() {
    const float raw = std::fabs(std::nearbyint((-ContentX() - Offset) / UnitWidth));
    const int index = std::clamp(static_cast<int>(raw), 0, std::max(UnitCount - 1, 0));
    _scrollTargetIndex = index;
    _targetIndex = index % BlockSize();
}

// SnapStep calls this on every step once it has arrived, so the comparison is what limits it to
// one signal per change. Landing on the same item again raises nothing.
void RouletteInfiniteScrollBehaviour::Report() {
    if (_targetIndex == _prevTargetIndex)
        return;
    _prevTargetIndex = _targetIndex;
    _snapPositionChanged.Raise(_targetIndex % BlockSize());
}

// The listener runs before the state is set, so a state it chooses gives way to Dragging.
void RouletteInfiniteScrollBehaviour::OnBeginDrag(Engine::PointerEventData&) {
    if (OnDragStarted)
        OnDragStarted();
    _state = State::Dragging;
    _lastDragPosition = ContentX();
    _lastDragSpeed = 0.0f;
}

void RouletteInfiniteScrollBehaviour::OnEndDrag(Engine::PointerEventData&) {
    _state = State::FreeSpin;
    SetTargetIndexToClosestByPosition();
    // May be negative after a drag to the right; FreeSpin slows either direction down to zero.
    _scrollSpeed = _lastDragSpeed;
}

}  // namespace Tavlin::Utils
