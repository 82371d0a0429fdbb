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
    Corvane::EventAggregator& events = Context().GameModel->GetEventAggregator();
    _production = events.Subscribe(Corvane::EventHandler<EventTableProductionChanged>(
        this, &AwayNotificationsBehaviour::OnProductionChanged));
    _mission = events.Subscribe(
        Corvane::EventHandler<EventMissionFinished>(this, &AwayNotificationsBehaviour::OnMissionFinished));
    _items = events.Subscribe(
        Corvane::EventHandler<EventItemValueChanged>(this, &AwayNotificationsBehaviour::OnItemValueChanged));
    _rocketParts = Context().GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType::RocketParts).Value;
}

void AwayNotificationsBehaviour::UnregisterEvents() {
    _production.Reset();
    _mission.Reset();
    _items.Reset();
}

void AwayNotificationsBehaviour::OnApplicationFocus(bool focused) {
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
    if (!IsAway() || Context().GameModel == nullptr)
        return;
    const TableInstanceData& table = Context().GameModel->GetPlayerModel().GetPlayer().GetTable(evt.TableId);
    if (table.Finished)
        Notify(Production);
}

void AwayNotificationsBehaviour::OnMissionFinished(const EventMissionFinished&) {
    if (IsAway())
        Notify(Mission);
}

void AwayNotificationsBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType != ItemType::RocketParts || Context().GameModel == nullptr)
        return;
    const int parts = Context().GameModel->GetPlayerModel().GetPlayer().GetItem(ItemType::RocketParts).Value;
    const bool becameReady = _rocketParts <= 0 && parts > 0;
    _rocketParts = parts;
    if (becameReady && IsAway())
        Notify(Rocket);
}

bool AwayNotificationsBehaviour::VideoAvailable() {
    return StaticPresentationContext != nullptr && Context().GetAdManager().IsRewardedVideoAvailable();
}

void AwayNotificationsBehaviour::Update() {
    if (!IsAway())
        return;
    const bool available = VideoAvailable();
    if (available && !_videoWasAvailable)
        Notify(Video);
    _videoWasAvailable = available;
}

void AwayNotificationsBehaviour::Notify(const Text& text) {
    if (_told.contains(text.Kind) || Context().GameModel == nullptr)
        return;
    // Not while the tutorial is telling the player what to do.
    PlayerModel& model = Context().GameModel->GetPlayerModel();
    if (!TutorialScreenRules::Shows(model, TutorialControl::AwayReport) || PopupsBehaviour::IsTutorialPopup)
        return;
    Engine::DesktopNotifier* notifier = Engine::DesktopNotifier::Find(GetWorld());
    if (notifier == nullptr || !notifier->IsEnabled())
        return;
    _told.insert(text.Kind);
    notifier->Show(std::string(text.Kind), std::string(text.Summary), std::string(text.Body));
}

}  // namespace Tavlin
