/*
 * Shows a floating text and fades it out at the end of its lifetime. The provider passes each text
 * to its active behaviour, or logs an error when there is none. A new text overwrites the current
 * one and restarts its times rather than waiting in a queue.
 */
#include "presentation/FloatingNotificationTextBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/Log.h"

namespace Tavlin {

void FloatingNotificationTextBehaviour::Awake() {
    FloatingNotificationTextProvider::RegisterBehaviour(*this);
}

void FloatingNotificationTextBehaviour::ShowText(const std::string& text, float duration) {
    GetSceneObject().SetActive(true);
    if (TextComponent)
        TextComponent->SetText(text);
    startAt = static_cast<float>(GetWorld().GetTime().GameTime());
    dieAt = startAt + duration;
    GetSceneObject().SetAsLastSibling();
}

float FloatingNotificationTextBehaviour::NormalizedLifetime() const {
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // Avoids dividing by zero when the duration is 0; such a text counts as expired at once.
    if (dieAt <= startAt)
        return now >= dieAt ? 1.0f : 0.0f;
    return std::clamp((now - startAt) / (dieAt - startAt), 0.0f, 1.0f);
}

void FloatingNotificationTextBehaviour::Update() {
    if (!CanvasGroupComponent)
        return;
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // Alpha stays 1 until 75% of the lifetime, then falls: 0.875 gives 1 - 0.5 = 0.5. After dieAt,
    // writing goes on only until Alpha has reached 0.
    if (dieAt > now || CanvasGroupComponent->Alpha > std::numeric_limits<float>::denorm_min())
        CanvasGroupComponent->Alpha = 1.0f - std::clamp((NormalizedLifetime() - 0.75f) * 4.0f, 0.0f, 1.0f);
}

void FloatingNotificationTextProvider::ShowText(const std::string& text, float duration) {
    if (FloatingNotificationTextBehaviour* shown = active.Get()) {
        shown->ShowText(text, duration);
        return;
    }
    Corvane::Log::Error("There is no FloatingNotificationText assigned");
}

}  // namespace Tavlin
