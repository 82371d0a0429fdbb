#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Tavlin {

class AwayPopupBehaviour;

// Notices the player coming back: at the start of the game and when it returns from pause, after at
// least AwayReport::MinimumAwaySeconds, and once the tutorial is finished, it opens the away popup on
// the popup stack when something finished meanwhile (a table ready to claim, a mission done).
//
// The time away is measured from a preference, "last seen running", written when the game starts,
// once a minute while it runs, when it pauses and when it quits. The save's own times are no measure:
// the save is written only when the state changes, so a game left open and idle for an hour would
// look like an hour away, and an imported or restored save carries another time altogether. A crash
// loses at most the last minute. A clock set back gives no popup.
class AwayWatcherBehaviour : public BaseBehaviour {
public:
    static constexpr std::string_view LastSeenKey = "AWAY_LAST_SEEN_RUNNING";
    static constexpr double RefreshSeconds = 60;

    Engine::Ref<AwayPopupBehaviour> Popup;

    // Opens the popup when away long enough, the tutorial is done and something waits; true when it did.
    bool CheckReturn(double awaySeconds);

protected:
    void AfterGameContextReady() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void NoteSeen(double now);
    std::optional<double> ReadLastSeen() const;

    std::string _key;
    double _lastWritten = 0;
    bool _paused = false;
};

}  // namespace Tavlin
