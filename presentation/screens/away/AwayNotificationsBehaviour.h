#pragma once

#include <set>
#include <string>
#include <string_view>

#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Tavlin {

// Tells a player who left the game in the background that something finished: while the window has
// no focus or is minimised, a production or a mission that finishes, the rocket becoming ready to
// build (its first part arrives) or a rewarded video becoming available again raises one desktop
// notification of that kind, so a player away for an hour gets at most one of each. Never during the
// tutorial, never while the game has focus, and not at all when the player turned them off (the
// notifier's preference). Clicking one brings the game to the front (the notifier's handler).
class AwayNotificationsBehaviour : public BaseBehaviour {
public:
    // The kinds, and what each notification says.
    struct Text {
        std::string_view Kind;
        std::string_view Summary;
        std::string_view Body;
    };
    static constexpr Text Production{"production", "Production finished",
                                     "A table in the laboratory has coins to collect."};
    static constexpr Text Mission{"mission", "Mission finished", "Your dogs are back from their mission."};
    static constexpr Text Rocket{"rocket", "Rocket ready to build",
                                 "There are rocket parts enough to build the rocket."};
    static constexpr Text Video{"video", "Rewarded video available", "A rewarded video is ready to watch."};

    bool IsAway() const { return !_focused || _paused; }

protected:
    void RegisterEvents() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnProductionChanged(const EventTableProductionChanged& evt);
    void OnMissionFinished(const EventMissionFinished& evt);
    void OnItemValueChanged(const EventItemValueChanged& evt);
    void Notify(const Text& text);
    void Returned();
    bool VideoAvailable();
    // The kinds told about since the player left.
    std::set<std::string_view> _told;
    bool _focused = true;
    bool _paused = false;
    bool _videoWasAvailable = true;
    int _rocketParts = -1;
};

}  // namespace Tavlin
