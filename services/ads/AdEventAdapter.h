#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/IRewardedVideoService.h"

namespace Tavlin {

// Turns the ad service's global video events into one request's callbacks. It lives (through its
// subscriptions) from its request until the video's reward or show failure, then unsubscribes. It also
// ends at "closed": the local service never rewards after the close, and an adapter left subscribed
// would answer the reward of a later video. Make it with Create; the service's signals hold it.
class AdEventAdapter : public std::enable_shared_from_this<AdEventAdapter> {
public:
    // The stage names the observer receives.
    static constexpr const char* Requested = "Requested";
    static constexpr const char* Opened = "Opened";
    static constexpr const char* Closed = "Closed";
    static constexpr const char* Failed = "Failed";
    static constexpr const char* Rewarded = "Rewarded";

    // Reports "Requested" to the observer (when given), then RegisterEvents.
    static std::shared_ptr<AdEventAdapter> Create(Engine::IRewardedVideoService& service,
                                                  std::function<void(const std::string&)> onEventReceived,
                                                  std::function<void()> onRewarded,
                                                  std::function<void(const std::string&)> onFailed);

    AdEventAdapter(Engine::IRewardedVideoService& service,
                   std::function<void(const std::string&)> onEventReceived, std::function<void()> onRewarded,
                   std::function<void(const std::string&)> onFailed);
    ~AdEventAdapter();
    AdEventAdapter(const AdEventAdapter&) = delete;
    AdEventAdapter& operator=(const AdEventAdapter&) = delete;

    // Subscribes to rewarded, show failed, opened and closed, in that order.
    void RegisterEvents();
    void UnregisterEvents();
    bool IsRegistered() const { return _registered; }

private:
    void OnOpened();
    void OnClosed();
    void OnRewarded(const Engine::AdPlacement& placement);
    void OnShowFailed(const Engine::AdError& error);
    void Report(const char* stage) const;

    // The service outlives every adapter: the ad manager that makes them is disposed first.
    Engine::IRewardedVideoService& _service;
    std::function<void()> _onRewarded;
    std::function<void(const std::string&)> _onFailed;
    std::function<void(const std::string&)> _onEventReceived;
    bool _registered = false;
    bool _ended = false;
    // Each holds the adapter alive through its handler until it is disconnected.
    Engine::Connection _opened;
    Engine::Connection _closed;
    Engine::Connection _rewarded;
    Engine::Connection _failed;
};

}  // namespace Tavlin
