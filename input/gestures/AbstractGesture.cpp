/*
 * Holds what the gesture recognisers share: the reset to Ready, touch lookup and conversion
 * between pixels and screen units. The conversions read one process-wide screen size, so
 * SetScreenSize must run before they give meaningful results; until then the size is 1 by 1 and
 * they change nothing.
 */
#include "input/gestures/AbstractGesture.h"

#include <utility>

namespace Tavlin::Input {
namespace {

// The one screen of the process, shared by every recogniser (the conversions are static so that callers
// can set thresholds before any recogniser has seen a frame). Main thread only.
Engine::Vector2 screenSize{1.0f, 1.0f};

float LongerSide() {
    const float side = screenSize.X > screenSize.Y ? screenSize.X : screenSize.Y;
    // A screen without a positive side yields 1, which keeps the divisions below from dividing by
    // zero.
    return side > 0.0f ? side : 1.0f;
}

}  // namespace

AbstractGesture::AbstractGesture(InputEnabledCheck inputEnabledCheck)
    : _inputEnabledCheckDelegate(std::move(inputEnabledCheck)) {}

void AbstractGesture::ProcessTouches(GestureTouches touches, float now) {
    (void)now;
    // Waiting for an empty frame keeps fingers still down from starting the gesture again. Other
    // states are left to the derived recogniser.
    if (touches.empty() && (_state == State::Recognized || _state == State::Failed))
        _state = State::Ready;
}

const InputGesturesTouch* AbstractGesture::FindTouchById(GestureTouches touches, std::int32_t id) {
    for (const InputGesturesTouch& touch : touches) {
        if (touch.Id == id)
            return &touch;
    }
    // A found touch is returned as a pointer into the caller's span, so it must not be kept beyond
    // the frame.
    return nullptr;
}

void AbstractGesture::SetScreenSize(const Engine::Vector2& pixels) {
    screenSize = pixels;
}

Engine::Vector2 AbstractGesture::ScreenSize() {
    return screenSize;
}

float AbstractGesture::PixelsToScreenPercents(float pixels) {
    // The result is a fraction, not a percentage: 192 pixels on a 1920 by 1080 screen give 0.1.
    return pixels / LongerSide();
}

Engine::Vector2 AbstractGesture::PixelsToScreenPercents(const Engine::Vector2& pixels) {
    return pixels / LongerSide();
}

float AbstractGesture::ScreenPercentsToPixels(float screenUnits) {
    return screenUnits * LongerSide();
}

Engine::Vector2 AbstractGesture::ClampToScreen(const Engine::Vector2& point) {
    Engine::Vector2 clamped = point;
    if (clamped.X < 0.0f)
        clamped.X = 0.0f;
    if (clamped.Y < 0.0f)
        clamped.Y = 0.0f;
    // On a screen 1080 wide, 1080 becomes 1079, while 1079.5 is inside and stays.
    if (clamped.X >= screenSize.X)
        clamped.X = screenSize.X - 1.0f;
    if (clamped.Y >= screenSize.Y)
        clamped.Y = screenSize.Y - 1.0f;
    return clamped;
}

}  // namespace Tavlin::Input
