#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/IRewardedVideoService.h"
#include "engine/platform/PlatformServiceModes.h"

namespace Engine {

class RewardedVideoOverlay;

// The rewarded-video service of this build: no network, no third party. A video "loads" a few seconds
// after Init and after each show; showing one puts RewardedVideoOverlay on the screen. The reward is
// reported when its countdown has run out, "closed" when the player presses its close button. Every
// event is queued and raised from the frame loop (Update phase), on the main thread.
class LocalRewardedVideoService final : public IRewardedVideoService,
                                        public std::enable_shared_from_this<LocalRewardedVideoService> {
public:
    struct Options {
        AdsMode Mode = AdsMode::Normal;
        float LoadSeconds = 3.0f;
        float VideoSeconds = 15.0f;
    };

    // A service for the world, registered as its IRewardedVideoService and LocalRewardedVideoService.
    // Whoever else holds it must let it go before the world ends (the game's contexts live in it).
    static std::shared_ptr<LocalRewardedVideoService> Install(World& world, Options options);

    LocalRewardedVideoService(World& world, Options options);
    ~LocalRewardedVideoService() override;
    LocalRewardedVideoService(const LocalRewardedVideoService&) = delete;
    LocalRewardedVideoService& operator=(const LocalRewardedVideoService&) = delete;

    void SetUserId(const std::string& userId) override { _userId = userId; }
    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void ValidateIntegration() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void OnApplicationPause(bool paused) override;
    bool IsDevelopmentRun() const override { return _options.Mode == AdsMode::Instant; }

    const std::string& UserId() const { return _userId; }
    AdsMode Mode() const { return _options.Mode; }
    // The overlay of the video on screen, or nothing.
    RewardedVideoOverlay* Overlay() const { return _overlay.Get(); }

private:
    enum class State { NotInitialised, Loading, Ready, Showing };

    void Frame();
    void Queue(std::function<void()> event) { _queue.push_back(std::move(event)); }
    void StartLoading();
    void QueueShowFailed(int code, std::string description);
    void CloseVideo();
    double Now() const;

    World& _world;
    Options _options;
    std::string _userId;
    std::string _appKey;
    bool _rewardedUnit = false;
    State _state = State::NotInitialised;
    double _loadedAt = 0.0;
    bool _paused = false;
    std::string _placement;
    bool _rewardReported = false;
    Ref<RewardedVideoOverlay> _overlay;
    std::vector<std::function<void()>> _queue;
    World::FrameHookId _hook = 0;
};

}  // namespace Engine
