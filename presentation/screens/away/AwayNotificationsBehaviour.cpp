/*
 * Shows desktop notifications for things that happen while the player is away: a finished
 * production or mission, rocket parts arriving, a video becoming available. Model events and the
 * per-frame video check feed Notify, which applies the shared conditions and lets each kind
 * through once per absence. Focus and pause changes mark where an absence starts and ends; its
 * start records whether a video was there, its end clears the kinds already told.
 */
#include "presentation/screens/away/AwayNotificationsBehaviour.h"

#include "engine/core/World.h"
#include "engine/platform/DesktopNotifier.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"
#include "services/ads/IAdManager.h"

namespace Tavlin {

void AwayNotificationsBehaviour::RegisterEvents() {
    Listen(&AwayNotificationsBehaviour::OnProductionChanged);
    Listen(&AwayNotificationsBehaviour::OnMissionFinished);
    Listen(&AwayNotificationsBehaviour::OnItemValueChanged);
    // The starting count, so that parts already owned are not taken for new ones at the first
    // change event.
    _rocketParts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
}

void AwayNotificationsBehaviour::OnApplicationFocus(bool focused) {
    // Compared with IsAway() after the change, so a second signal that leaves the player away
    // neither clears _told nor resets the video baseline.
    const bool wasAway = IsAway();
    _focused = focused;
    if (wasAway && !IsAway())
        Returned();
    else if (!wasAway && IsAway())
        _videoWasAvailable = VideoAvailable();
}

void AwayNotificationsBehaviour::OnApplicationPause(bool paused) {
    const bool wasAway = IsAway();
    _paused = paused;
    if (wasAway && !IsAway())
        Returned();
    else if (!wasAway && IsAway())
        _videoWasAvailable = VideoAvailable();
}

void AwayNotificationsBehaviour::Returned() {
    // Back at the game: the next time away tells of each kind afresh.
    _told.clear();
}

void AwayNotificationsBehaviour::OnProductionChanged(const EventTableProductionChanged& evt) {
    if (!IsAway() || !Screen().HasModel())
        return;
    const TableInstanceData& table = Screen().Player().GetPlayer().GetTable(evt.TableId);
    // The event reports a change of production, not its end, so the table itself is asked.
    if (table.Finished)
        Notify(Production);
}

void AwayNotificationsBehaviour::OnMissionFinished(const EventMissionFinished&) {
    if (IsAway())
        Notify(Mission);
}

void AwayNotificationsBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType != ItemType::RocketParts || !Screen().HasModel())
        return;
    const int parts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
    // Only a rise from nothing counts: 0 to 3 notifies, 3 to 4 does not. The count is also kept up
    // while the player is present, so the comparison is with the latest value.
    const bool becameReady = _rocketParts <= 0 && parts > 0;
    _rocketParts = parts;
    if (becameReady && IsAway())
        Notify(Rocket);
}

bool AwayNotificationsBehaviour::VideoAvailable() {
    return HasContext() && Screen().Ads().IsRewardedVideoAvailable();
}

void AwayNotificationsBehaviour::Update() {
    if (!IsAway())
        return;
    const bool available = VideoAvailable();
    // A video that was there when the player left is no news; it must go and come back to be told.
    if (available && !_videoWasAvailable)
        Notify(Video);
    _videoWasAvailable = available;
}

void AwayNotificationsBehaviour::Notify(const Text& text) {
    if (_told.contains(text.Kind) || !Screen().HasModel())
        return;
    // Not while the tutorial is telling the player what to do.
    PlayerModel& model = Screen().Player();
    if (!TutorialScreenRules::Shows(model, TutorialControl::AwayReport) || Screen().IsTutorialPopupShown())
        return;
    Engine::DesktopNotifier* notifier = Engine::DesktopNotifier::Find(GetWorld());
    if (notifier == nullptr || !notifier->IsEnabled())
        return;
    // Recorded after every check has passed, so a notice held back by the tutorial or a disabled
    // notifier does not use up its kind for this absence.
    _told.insert(text.Kind);
    notifier->Show(std::string(text.Kind), std::string(text.Summary), std::string(text.Body));
}

}  // namespace Tavlin
