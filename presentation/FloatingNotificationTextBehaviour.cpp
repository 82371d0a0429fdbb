/*
 * Shows one passing message at a time on a label and drives its opacity from game time. The
 * provider's static calls go to the behaviour whose Awake ran last; showing a text stamps startAt
 * and dieAt, and Update turns these into the alpha. A text tied to a screen also remembers the
 * popup it came from, so that Update can end it early once another screen is on top.
 */
#include "presentation/FloatingNotificationTextBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/Log.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/popups/PopupsBehaviour.h"

namespace Tavlin {

void FloatingNotificationTextBehaviour::Awake() {
    FloatingNotificationTextProvider::RegisterBehaviour(*this);
}

void FloatingNotificationTextBehaviour::ShowText(const std::string& text, float duration) {
    // Drops the screen binding of an earlier text, so a plain text is not cut short when popups
    // change.
    _aboutScreen = false;
    _onPopup = false;
    _screen = nullptr;
    GetSceneObject().SetActive(true);
    if (TextComponent)
        TextComponent->SetText(text);
    startAt = static_cast<float>(GetWorld().GetTime().GameTime());
    dieAt = startAt + duration;
    GetSceneObject().SetAsLastSibling();
}

void FloatingNotificationTextBehaviour::ShowTextOver(const std::string& text, float duration,
                                                     const Engine::SceneObject& source) {
    // Has to run before the fields below are set, because ShowText resets all three.
    ShowText(text, duration);
    BasePopupBehaviour* popup = source.GetComponentInParent<BasePopupBehaviour>();
    _aboutScreen = true;
    // Kept apart from _screen, since an empty _screen alone could mean either the HUD or a popup
    // that has gone.
    _onPopup = popup != nullptr;
    _screen = popup;
}

bool FloatingNotificationTextBehaviour::ScreenStillShown() const {
    BasePopupBehaviour* popup = _screen.Get();
    if (_onPopup && (popup == nullptr || popup->IsClosing() || !popup->GetSceneObject().ActiveInHierarchy()))
        return false;
    const PopupsBehaviour* stack = PopupsBehaviour::Singleton.Get();
    if (stack == nullptr)
        return true;
    const std::vector<BasePopupBehaviour*> shown = stack->CurrentPopups();
    BasePopupBehaviour* top = shown.empty() ? nullptr : shown.back();
    // For a HUD text the expected top is null, so it counts as shown only while the stack is
    // empty.
    return top == (_onPopup ? popup : nullptr);
}

float FloatingNotificationTextBehaviour::NormalizedLifetime() const {
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // A zero or negative duration would break the division below; such a text is over as soon as
    // the time reaches dieAt.
    if (dieAt <= startAt)
        return now >= dieAt ? 1.0f : 0.0f;
    return std::clamp((now - startAt) / (dieAt - startAt), 0.0f, 1.0f);
}

void FloatingNotificationTextBehaviour::Update() {
    if (!CanvasGroupComponent)
        return;
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // A reason about a screen the player has left is no longer theirs to read.
    if (_aboutScreen && dieAt > now && !ScreenStillShown()) {
        _aboutScreen = false;
        // Equal times make NormalizedLifetime return 1, so the alpha drops to 0 in this same
        // update, without a fade.
        startAt = now;
        dieAt = now;
    }
    // The alpha test lets one more write happen after dieAt, which brings a half-faded text to 0.
    // For a 2 second text the alpha is 1 until 1.5 s, 0.5 at 1.75 s and 0 at 2 s.
    if (dieAt > now || CanvasGroupComponent->Alpha > std::numeric_limits<float>::denorm_min())
        CanvasGroupComponent->Alpha = 1.0f - std::clamp((NormalizedLifetime() - 0.75f) * 4.0f, 0.0f, 1.0f);
}

void FloatingNotificationTextProvider::ShowTextOver(const std::string& text, float duration,
                                                    const Engine::SceneObject& source) {
    if (FloatingNotificationTextBehaviour* shown = active.Get()) {
        shown->ShowTextOver(text, duration, source);
        return;
    }
    Corvane::Log::Error("There is no FloatingNotificationText assigned");
}

void FloatingNotificationTextProvider::ShowText(const std::string& text, float duration) {
    if (FloatingNotificationTextBehaviour* shown = active.Get()) {
        shown->ShowText(text, duration);
        return;
    }
    Corvane::Log::Error("There is no FloatingNotificationText assigned");
}

}  // namespace Tavlin
