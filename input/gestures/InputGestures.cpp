/*
 * Turns the engine's touches into one per-frame list and drives the recognisers with it. Each
 * update refreshes the screen size shared by all recognisers, then filters the touches into reused
 * objects and passes them on with the game time.
 */
#include "input/gestures/InputGestures.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"

namespace Tavlin::Input {

void InputGestures::AddGesture(std::shared_ptr<AbstractGesture> gesture) {
    if (gesture)
        _gestures.push_back(std::move(gesture));
}

void InputGestures::ProcessFrame(const std::vector<Engine::Touch>& touches, float now) {
    _touchCount = 0;
    for (const Engine::Touch& touch : touches) {
        if (touch.Phase == Engine::TouchPhase::Ended || touch.Phase == Engine::TouchPhase::Canceled)
            continue;
        if (_touchCount == _touchesPool.size())
            _touchesPool.emplace_back();
        // With three touches, one of them Ended, the count stops at 2; older pool entries beyond
        // it stay outside Touches().
        _touchesPool[_touchCount++].Init(touch);
    }
    // The flag still describes the previous frame here; the extra empty frame lets finished or
    // failed recognisers return to Ready.
    if (_touchCount > 0 || _processTouches) {
        // A recogniser's handler may add gestures: the ones present now get this frame.
        const auto gestures = _gestures;
        for (const auto& gesture : gestures)
            gesture->ProcessTouches(Touches(), now);
    }
    _processTouches = _touchCount > 0;
}

void InputGestures::TakeScreenSize() {
    Engine::DisplaySystem* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display == nullptr)
        return;
    const Engine::PixelSize screen = display->Ui().ScreenSize();
    // An empty size keeps the last one, as conversions divide by the longer side.
    if (screen.Width > 0 && screen.Height > 0)
        AbstractGesture::SetScreenSize({static_cast<float>(screen.Width), static_cast<float>(screen.Height)});
}

void InputGestures::Awake() {
    TakeScreenSize();
}

void InputGestures::Update() {
    Engine::World& world = GetWorld();
    Engine::DisplaySystem* display = world.GetService<Engine::DisplaySystem>();
    if (display == nullptr)
        return;
    TakeScreenSize();
    ProcessFrame(display->Input().Touches(), static_cast<float>(world.GetTime().GameTime()));
}

}  // namespace Tavlin::Input
