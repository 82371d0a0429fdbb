/*
 * Links one video request to the events the ad service shares among all requests. Create reports
 * the request and subscribes; each service event then reaches a handler that reports its stage.
 * Reward, show failure and close also end the request, which disconnects the four handlers and
 * with them the references that kept the adapter alive.
 */
#include "services/ads/AdEventAdapter.h"

#include "framework/Log.h"

namespace Tavlin {

namespace {
constexpr const char* LogTag = "AdEventAdapter";
}

std::shared_ptr<AdEventAdapter> AdEventAdapter::Create(
    Engine::IRewardedVideoService& service, std::function<void(const std::string&)> onEventReceived,
    std::function<void()> onRewarded, std::function<void(const std::string&)> onFailed) {
    // The shared_ptr must exist before RegisterEvents runs, because shared_from_this throws
    // std::bad_weak_ptr on an object that no shared_ptr owns. For that reason the constructor
    // cannot subscribe.
    auto adapter = std::make_shared<AdEventAdapter>(service, std::move(onEventReceived),
                                                    std::move(onRewarded), std::move(onFailed));
    adapter->Report(Requested);
    adapter->RegisterEvents();
    return adapter;
}

AdEventAdapter::AdEventAdapter(Engine::IRewardedVideoService& service,
                               std::function<void(const std::string&)> onEventReceived,
                               std::function<void()> onRewarded,
                               std::function<void(const std::string&)> onFailed)
    : _service(service),
      _onRewarded(std::move(onRewarded)),
      _onFailed(std::move(onFailed)),
      _onEventReceived(std::move(onEventReceived)) {}

AdEventAdapter::~AdEventAdapter() = default;

void AdEventAdapter::Report(const char* stage) const {
    if (_onEventReceived)
        _onEventReceived(stage);
}

void AdEventAdapter::RegisterEvents() {
    // The first flag prevents a second set of subscriptions, which would run each handler twice
    // per event; the second keeps a finished request from subscribing again.
    if (_registered || _ended)
        return;
    _registered = true;
    // Each handler keeps the adapter alive while it is subscribed; unsubscribing lets it go.
    auto self = shared_from_this();
    _rewarded = _service.RewardedVideoOnAdRewardedEvent().Connect(
        [self](const Engine::AdPlacement& placement) { self->OnRewarded(placement); });
    _failed = _service.RewardedVideoOnAdShowFailedEvent().Connect(
        [self](const Engine::AdError& error) { self->OnShowFailed(error); });
    _opened = _service.RewardedVideoOnAdOpenedEvent().Connect([self] { self->OnOpened(); });
    _closed = _service.RewardedVideoOnAdClosedEvent().Connect([self] { self->OnClosed(); });
}

void AdEventAdapter::UnregisterEvents() {
    if (!_registered)
        return;
    _registered = false;
    _rewarded.Disconnect();
    _failed.Disconnect();
    _opened.Disconnect();
    _closed.Disconnect();
}

void AdEventAdapter::OnOpened() {
    Report(Opened);
}

// Neither result callback runs here, so a video closed without a reward is told to the observer
// alone. After a reward the adapter is already unsubscribed: such a request reports Requested,
// Opened, Rewarded and no Closed.
void AdEventAdapter::OnClosed() {
    Report(Closed);
    _ended = true;
    UnregisterEvents();
}

void AdEventAdapter::OnRewarded(const Engine::AdPlacement& placement) {
    Report(Rewarded);
    if (_onRewarded)
        _onRewarded();
    Corvane::Log::Debug("Video reward succeeded: " + placement.PlacementName, LogTag);
    _ended = true;
    UnregisterEvents();
}

void AdEventAdapter::OnShowFailed(const Engine::AdError& error) {
    Report(Failed);
    if (_onFailed)
        _onFailed(error.Description);
    Corvane::Log::Debug("Video reward failed: " + error.Description, LogTag);
    _ended = true;
    UnregisterEvents();
}

}  // namespace Tavlin
