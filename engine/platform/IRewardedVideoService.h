#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace Engine {

// The placement a reward was earned for.
struct AdPlacement {
    std::string PlacementName;
};

// Why a video could not be shown.
struct AdError {
    int Code = 0;
    std::string Description;
};

// The ad units a service can be asked to load.
enum class AdUnit { RewardedVideo };

// A rewarded-video advertisement service: the operations the game's ad manager uses. Its global
// events are raised on the main thread from the frame loop, never from inside a call to it.
class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service with the application key and the units to load.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    // Logs whether the integration is sound (a diagnostic of the service's own).
    virtual void ValidateIntegration() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // A development run without an ad service: the game rewards every request at once.
    virtual bool IsDevelopmentRun() const = 0;

    SignalView<> RewardedVideoOnAdOpenedEvent() { return _adOpened; }
    SignalView<> RewardedVideoOnAdClosedEvent() { return _adClosed; }
    SignalView<const AdPlacement&> RewardedVideoOnAdRewardedEvent() { return _adRewarded; }
    SignalView<const AdError&> RewardedVideoOnAdShowFailedEvent() { return _adShowFailed; }

protected:
    // Raised by the service itself.
    Signal<> _adOpened;
    Signal<> _adClosed;
    Signal<const AdPlacement&> _adRewarded;
    Signal<const AdError&> _adShowFailed;
};

}  // namespace Engine
