#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/MathVector.h"
#include "input/gestures/InputGesturesTouch.h"

namespace Tavlin::Input {

// The touches of one processed frame, in the engine's order.
using GestureTouches = std::span<const InputGesturesTouch>;

// The base of the gesture recognisers: a small state machine fed once per processed frame with every
// touch that is down. Positions are kept in pixels; "screen units" divide pixels by the longer side of
// the screen, so thresholds set from outside mean the same on every screen.
class AbstractGesture {
public:
    enum class State : std::int32_t {
        Ready = 0,                     // waiting for a gesture to begin
        Recognizing = 1,               // touches have begun a possible gesture
        RecognizedAndRecognizing = 2,  // recognised and still going on (continuous gestures)
        Recognized = 3,                // recognised and finished (discrete gestures)
        Failed = 4,                    // the touches are not this gesture
    };
    // Lets the owner switch a recogniser off (while a popup is open, say).
    using InputEnabledCheck = std::function<bool()>;

    explicit AbstractGesture(InputEnabledCheck inputEnabledCheck = {});
    virtual ~AbstractGesture() = default;
    AbstractGesture(const AbstractGesture&) = delete;
    AbstractGesture& operator=(const AbstractGesture&) = delete;

    // One processed frame: the current touches and the engine time in seconds. Derived recognisers do
    // their step and then call this, which returns a finished or failed recogniser to Ready once no
    // finger is down.
    virtual void ProcessTouches(GestureTouches touches, float now);

    State GetState() const { return _state; }
    bool IsInputEnabled() const { return !_inputEnabledCheckDelegate || _inputEnabledCheckDelegate(); }
    bool IsRecognizedAndRecognizing() const { return _state == State::RecognizedAndRecognizing; }

    // The first touch with the id, or nullptr.
    static const InputGesturesTouch* FindTouchById(GestureTouches touches, std::int32_t id);

    // The screen the conversions below use, in pixels; InputGestures keeps it up to date every frame.
    static void SetScreenSize(const Engine::Vector2& pixels);
    static Engine::Vector2 ScreenSize();
    static float PixelsToScreenPercents(float pixels);
    static Engine::Vector2 PixelsToScreenPercents(const Engine::Vector2& pixels);
    static float ScreenPercentsToPixels(float screenUnits);

protected:
    // Keeps a point inside the screen: negative coordinates become 0, those at or past the edge the
    // last pixel.
    static Engine::Vector2 ClampToScreen(const Engine::Vector2& point);

    State _state = State::Ready;

private:
    InputEnabledCheck _inputEnabledCheckDelegate;
};

}  // namespace Tavlin::Input
