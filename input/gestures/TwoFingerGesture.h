#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Signal.h"
#include "input/gestures/AbstractGesture.h"

namespace Tavlin::Input {

// What the rotate and zoom recognisers share: they follow two fingers (in the order the touches were
// listed when they began), keep where they were at the start, one step ago and now, and run the same
// states: two fingers far enough apart begin, enough change recognises, and the gesture goes on until
// a finger lifts or a third one comes down.
//
// TGesture derives from TwoFingerGesture<TGesture> and provides:
//   bool ChangeReached(const InputGesturesTouch& first, const InputGesturesTouch& second) const;
//   void OnTrackingBegun();    // after the three position pairs were set to the first frame's
//   void OnPositionsMoved();   // after previous/current positions took a new step
//   static constexpr bool FailsWhenDisabledWhileRecognizing;
template <typename TGesture>
class TwoFingerGesture : public AbstractGesture {
public:
    static constexpr float MinDistanceBetweenTouchesPixels = 10.0f;

    Engine::SignalView<TGesture&> GestureRecognizedEvent() { return _gestureRecognized; }
    Engine::SignalView<TGesture&> GestureDraggingEvent() { return _gestureDragging; }
    Engine::SignalView<TGesture&> GestureCompleteEvent() { return _gestureComplete; }

    void ProcessTouches(GestureTouches touches, float now) override {
        TGesture& self = static_cast<TGesture&>(*this);
        switch (_state) {
            case State::Ready:
                if (touches.size() == 2 &&
                    Engine::Vector2::Distance(touches[0].Position, touches[1].Position) >=
                        MinDistanceBetweenTouchesPixels) {
                    if (IsInputEnabled()) {
                        _trackedId = {touches[0].Id, touches[1].Id};
                        _beginPositionPixels = _previousPositionPixels =
                            _currentPositionPixels = {touches[0].Position, touches[1].Position};
                        self.OnTrackingBegun();
                        _state = State::Recognizing;
                    } else {
                        _state = State::Failed;
                    }
                }
                break;
            case State::Recognizing: {
                const Pair fingers = Tracked(touches);
                if (!fingers.BothDown() ||
                    (TGesture::FailsWhenDisabledWhileRecognizing && !IsInputEnabled())) {
                    _state = State::Failed;
                } else if (self.ChangeReached(*fingers.First, *fingers.Second)) {
                    _state = State::RecognizedAndRecognizing;
                    Move(fingers);
                    _gestureRecognized.Raise(self);
                    _gestureDragging.Raise(self);
                }
                break;
            }
            case State::RecognizedAndRecognizing: {
                const Pair fingers = Tracked(touches);
                if (fingers.BothDown()) {
                    Move(fingers);
                    _gestureDragging.Raise(self);
                } else {
                    _state = State::Ready;
                    _gestureComplete.Raise(self);
                }
                break;
            }
            case State::Recognized:
            case State::Failed:
                break;
        }
        AbstractGesture::ProcessTouches(touches, now);
    }

protected:
    explicit TwoFingerGesture(InputEnabledCheck inputEnabledCheck)
        : AbstractGesture(std::move(inputEnabledCheck)) {}

    std::array<std::int32_t, 2> _trackedId{InputGesturesTouch::InvalidId, InputGesturesTouch::InvalidId};
    std::array<Engine::Vector2, 2> _beginPositionPixels;
    std::array<Engine::Vector2, 2> _previousPositionPixels;
    std::array<Engine::Vector2, 2> _currentPositionPixels;

private:
    // The tracked fingers in this frame; both present and alone on the screen, or not.
    struct Pair {
        const InputGesturesTouch* First = nullptr;
        const InputGesturesTouch* Second = nullptr;
        bool Alone = false;
        bool BothDown() const { return First != nullptr && Second != nullptr && Alone; }
    };

    Pair Tracked(GestureTouches touches) const {
        return {FindTouchById(touches, _trackedId[0]), FindTouchById(touches, _trackedId[1]),
                touches.size() == 2};
    }

    void Move(const Pair& fingers) {
        _previousPositionPixels = _currentPositionPixels;
        _currentPositionPixels = {fingers.First->Position, fingers.Second->Position};
        static_cast<TGesture&>(*this).OnPositionsMoved();
    }

    Engine::Signal<TGesture&> _gestureRecognized;
    Engine::Signal<TGesture&> _gestureDragging;
    Engine::Signal<TGesture&> _gestureComplete;
};

}  // namespace Tavlin::Input
