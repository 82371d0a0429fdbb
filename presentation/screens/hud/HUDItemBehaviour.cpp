/*
 * Shows the balance of one item type and animates it upwards when asked. Change events lead to
 * Refresh, which either writes the balance at once or, during a count, only moves the target.
 * CountUpFrom sets the range and start time, Update steps the label through it by game time, and
 * the end of the count starts the pulse.
 */
#include "presentation/screens/hud/HUDItemBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

void HUDItemBehaviour::RegisterEvents() {
    Listen(&HUDItemBehaviour::OnItemValueChanged);
}

void HUDItemBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType == ItemType)
        Refresh();
}

void HUDItemBehaviour::Refresh() {
    const int value = Screen().Player().GetPlayer().GetItem(ItemType).Value;
    // A balance that drops below the start of the count ends the count and is shown at once.
    if (_countStart >= 0.0 && value >= _from) {
        // A count under way goes on to the new balance.
        _to = value;
        return;
    }
    _countStart = -1.0;
    Show(value);
}

void HUDItemBehaviour::CountUpFrom(int from, float delaySeconds) {
    const int value = Screen().Player().GetPlayer().GetItem(ItemType).Value;
    if (from >= value) {
        Show(value);
        return;
    }
    _from = from;
    _to = value;
    // A delay puts the start in the future; Update clamps the negative progress to 0, so the label
    // holds at from until then.
    _countStart = Now() + delaySeconds;
    // Sized once for the largest value of the count, so the steps between only change the text.
    Show(value);
    Show(from, false);
}

void HUDItemBehaviour::Update() {
    if (_countStart < 0.0 && _pulseStart < 0.0)
        return;
    const double now = Now();
    if (_countStart >= 0.0) {
        const double t = std::max(0.0, (now - _countStart) / CountSeconds);
        if (t >= 1.0) {
            _countStart = -1.0;
            _pulseStart = now;
            Show(_to);
        } else {
            // Fast at first, easing into the balance.
            const double eased = 1.0 - (1.0 - t) * (1.0 - t);
            // From 100 to 200, half way in time (t = 0.5) eases to 0.75 and shows 175.
            Show(_from + static_cast<int>(static_cast<double>(_to - _from) * eased), false);
        }
    }
    if (_pulseStart >= 0.0) {
        const double p = (now - _pulseStart) / PulseSeconds;
        float scale = 1.0f;
        if (p >= 1.0)
            _pulseStart = -1.0;
        else
            scale = 1.0f + 0.18f * static_cast<float>(std::sin(p * std::numbers::pi));
        // The scale peaks at 1.18 half way, and the frame that ends the pulse still writes exactly
        // 1.
        GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void HUDItemBehaviour::Show(int value, bool fit) {
    if (value == _shown && Value && !Value->Text().empty())
        return;
    _shown = value;
    Engine::TextLabel* label = Value.Get();
    if (label == nullptr)
        return;
    if (fit)
        TextFit::SetText(*label, NumberFormatter::ToFormattedString(value));
    else
        label->SetText(NumberFormatter::ToFormattedString(value));
}

double HUDItemBehaviour::Now() const {
    return GetWorld().GetTime().GameTime();
}

}  // namespace Tavlin
