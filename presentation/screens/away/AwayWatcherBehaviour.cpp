/*
 * Keeps a "last seen" timestamp in the preference store and compares it with the clock when the
 * game starts or comes back from pause. AfterGameContextReady sets the key that the other
 * callbacks test before they touch the store. Both return paths read the old timestamp, hand the
 * difference to CheckReturn, and then let NoteSeen overwrite it. That order matters, since writing
 * first would make every absence look like zero seconds.
 */
#include "presentation/screens/away/AwayWatcherBehaviour.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/ClockRange.h"
#include "engine/base/PreferenceStore.h"
#include "engine/core/World.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PreferencesManager.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/away/AwayPopupBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "utils/formatting/TimeUtils.h"

namespace Tavlin {

void AwayWatcherBehaviour::AfterGameContextReady() {
    _key = Screen().Preferences().SaltWithPid(LastSeenKey);
    const double now = TimeUtils::CurrentTimestamp();
    if (const std::optional<double> lastSeen = ReadLastSeen())
        CheckReturn(now - *lastSeen);
    // Written whether or not the popup opened, so the same absence is not measured again at the
    // next start.
    NoteSeen(now);
}

bool AwayWatcherBehaviour::CheckReturn(double awaySeconds) {
    // The negated comparison also turns away NaN, along with short and negative times.
    if (!(awaySeconds >= AwayReport::MinimumAwaySeconds))
        return false;
    if (!HasContext() || !Screen().HasModel())
        return false;
    PopupsBehaviour* stack = Screen().Popups();
    AwayPopupBehaviour* popup = Popup.Get();
    if (stack == nullptr || popup == nullptr)
        return false;
    PlayerModel& model = Screen().Player();
    if (!TutorialScreenRules::Shows(model, TutorialControl::AwayReport) || Screen().IsTutorialPopupShown())
        return false;
    AwayReport report = AwayReport::Build(model, awaySeconds, TimeUtils::CurrentTimestamp());
    // A popup with nothing to tell would only stand between the player and the game.
    if (report.Lines.empty())
        return false;
    popup->SetData(std::move(report));
    stack->ShowPopup(*popup, false);
    return true;
}

void AwayWatcherBehaviour::Update() {
    const double now = TimeUtils::CurrentTimestamp();
    // The absolute difference matters when the clock is set back: with a last write at 5000 and a
    // clock now at 2000, the plain difference would hold back writes until the clock passed 5060.
    if (!_paused && !_key.empty() && std::abs(now - _lastWritten) >= RefreshSeconds)
        NoteSeen(now);
}

void AwayWatcherBehaviour::OnApplicationPause(bool paused) {
    // A repeated notification of the same state is dropped, so a pause already noted keeps its
    // first timestamp.
    if (_key.empty() || paused == _paused)
        return;
    _paused = paused;
    const double now = TimeUtils::CurrentTimestamp();
    if (!paused) {
        if (const std::optional<double> lastSeen = ReadLastSeen())
            CheckReturn(now - *lastSeen);
    }
    NoteSeen(now);
}

void AwayWatcherBehaviour::OnDestroy() {
    // Quitting (or leaving the scene): the last moment the game was seen.
    if (!_key.empty() && !_paused)
        NoteSeen(TimeUtils::CurrentTimestamp());
    BaseBehaviour::OnDestroy();
}

void AwayWatcherBehaviour::NoteSeen(double now) {
    // Set even when there is no store, so Update tries again after RefreshSeconds and not on every
    // frame.
    _lastWritten = now;
    if (Engine::PreferenceStore* store = GetWorld().GetService<Engine::PreferenceStore>()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", now);
        store->SetString(_key, text);
    }
}

std::optional<double> AwayWatcherBehaviour::ReadLastSeen() const {
    Engine::PreferenceStore* store = GetWorld().GetService<Engine::PreferenceStore>();
    if (store == nullptr || !store->HasKey(_key))
        return std::nullopt;
    const std::string text = store->GetString(_key);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A time no clock of the game can show (an edited file) is no time the player was seen.
    if (error != std::errc{} || end != text.data() + text.size() || !Engine::ClockRange::Holds(value))
        return std::nullopt;
    return value;
}

}  // namespace Tavlin
