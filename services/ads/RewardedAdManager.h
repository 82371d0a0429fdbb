#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "engine/platform/IRewardedVideoService.h"
#include "services/ads/AdEventAdapter.h"
#include "services/ads/IAdManager.h"

namespace Tavlin {

class IServicesHost;

// The rewarded-video ad manager over the platform's ad service: sets it up once, shows videos through
// one AdEventAdapter per request, and mutes music and sound effects from "opened" to "closed".
class RewardedAdManager final : public IAdManager {
public:
    // The service must outlive the manager (its owner disposes the manager first).
    RewardedAdManager(IServicesHost& context, Engine::IRewardedVideoService& service);
    ~RewardedAdManager() override;

    void Init() override;
    bool IsRewardedVideoAvailable() const override;
    bool IsVideoInProgress() const override;
    void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                           std::function<void(const std::string&)> onFailed) override;
    void OnApplicationPause(bool pauseStatus) override;
    void Dispose() override;

    // The build's application key (see Engine::AdAppKey).
    static std::string AppKey();

private:
    void SetVideoMute(bool mute);

    std::shared_ptr<AdEventAdapter> _eventAdapterCache;
    IServicesHost& _context;
    Engine::IRewardedVideoService& _service;
    bool _initialized = false;
    Engine::Connection _opened;
    Engine::Connection _closed;
};

}  // namespace Tavlin
