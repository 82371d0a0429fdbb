/*
 * Keeps a button's lock state in step with its sprite and its engine button, and answers taps made
 * while it is locked. Lock and Unlock run Init first, so they work before or after creation. A tap
 * on a locked button only records the start of a shake; Update then moves the rectangle frame by
 * frame until the time is up.
 */
#include "presentation/BaseButtonBehaviour.h"

#include <cmath>
#include <numbers>

#include "engine/base/FrameCounter.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/FeedbackSounds.h"
#include "presentation/FloatingNotificationTextBehaviour.h"

namespace Tavlin {

void BaseButtonBehaviour::AwakeInternal() {
    OnGameContextReady();
    Init();
}

void BaseButtonBehaviour::Init() {
    if (_wasInit)
        return;
    // Taken once, before Lock swaps the sprite; a second run on a locked button would remember the
    // Locked sprite as the unlocked one.
    _unlockedSprite = Image ? Image->GetSprite() : nullptr;
    _lockReason.clear();
    _button = GetSceneObject().GetComponent<Engine::Button>();
    _wasInit = true;
}

void BaseButtonBehaviour::Lock(std::string reason) {
    Init();
    _lockReason = std::move(reason);
    _locked = true;
    _lockedInFrame = Engine::FrameCounter::Get();
    if (Image)
        Image->SetSprite(Locked);
    if (_button)
        _button->SetInteractable(false);
}

void BaseButtonBehaviour::Unlock() {
    Init();
    _locked = false;
    if (_button)
        _button->SetInteractable(true);
    if (Image)
        Image->SetSprite(_unlockedSprite);
}

void BaseButtonBehaviour::OnPointerClick(Engine::PointerEventData&) {
    if (!IsActiveAndEnabled())
        return;
    FeedbackSounds::Play(FeedbackSounds::Tap);
    // The clicks come first in a frame: a lock of this very frame is this click's own doing (the
    // button's action locked it), not a lock the player tapped against.
    if (!_locked || _lockedInFrame == Engine::FrameCounter::Get())
        return;
    Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    // The rest position is taken only when no shake is running. A second tap in mid-shake would
    // otherwise store a shifted position, and the button would drift.
    if (_shakeStart < 0.0 && rect != nullptr)
        _shakeRest = rect->AnchoredPosition();
    _shakeStart = GetWorld().GetTime().GameTime();
    if (!_lockReason.empty())
        FloatingNotificationTextProvider::ShowTextOver(_lockReason, 2.0f, GetSceneObject());
}

void BaseButtonBehaviour::Update() {
    if (_shakeStart < 0.0)
        return;
    const double t = (GetWorld().GetTime().GameTime() - _shakeStart) / ShakeSeconds;
    float offset = 0.0f;
    // The last step leaves offset at 0, which puts the button back exactly at rest.
    if (t >= 1.0)
        _shakeStart = -1.0;
    else
        offset = 14.0f * static_cast<float>(std::sin(t * 8.0 * std::numbers::pi) * (1.0 - t));
    // Four fading swings: at t = 1/16 the sine is 1 and the offset 14 * 0.9375 = 13.125.
    if (Engine::RectTransform* rect = GetSceneObject().GetRectTransform())
        rect->SetAnchoredPosition({_shakeRest.X + offset, _shakeRest.Y});
}

}  // namespace Tavlin
