#pragma once

#include <functional>
#include <string>

namespace Tavlin {

class BaseButtonBehaviour;
class IAdManager;

// The state of one rewarded-video button: locked while its video plays and while the ad service has no
// video ready, unlocked as soon as one is ready again. Its owner calls Refresh when it shows and on
// every frame while it shows; only a change touches the button, so an unchanged screen costs nothing.
// The reason goes to the owner's OnReason (empty while the button can be pressed).
class VideoButtonLock {
public:
    static constexpr const char* PlayingAdReason = "Playing Ad";
    static constexpr const char* VideoNotAvailableReason = "Video not available";

    enum class State { Unknown, Ready, NotAvailable, Playing };

    std::function<void(const std::string& reason)> OnReason;

    // Follows the ad service; a video that closed early (neither rewarded nor failed) has ended too.
    void Refresh(BaseButtonBehaviour* button, const IAdManager& ads);
    // The owner asked for a video.
    void VideoStarted(BaseButtonBehaviour* button);
    // The video was rewarded: the button is unlocked (it waits for the next video at the next Refresh).
    void VideoRewarded(BaseButtonBehaviour* button);
    // No video came, or it failed: locked with the reason until one is ready.
    void VideoFailed(BaseButtonBehaviour* button);
    // Forces the next Refresh to write the button and the reason again (the owner reopened).
    void Invalidate() { _written = false; }

    State Current() const { return _state; }

private:
    void Apply(BaseButtonBehaviour* button, State state);

    State _state = State::Unknown;
    bool _written = false;
};

}  // namespace Tavlin
