#pragma once

#include <functional>
#include <string>

namespace Tavlin {

// The game's rewarded-video ads. Screens ask IsRewardedVideoAvailable first, then show a video with
// their own reward and failure callbacks.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // True from a show request until its video rewarded, failed or closed: a screen that locked its
    // button for the video learns from this that a video closed early ended without either callback.
    virtual bool IsVideoInProgress() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                                   std::function<void(const std::string&)> onFailed) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Tavlin
