/*
 * Drives a small state machine that locks or unlocks a video button. The owner reports the start
 * and outcome of a video, Refresh polls the ad service between those reports, and both end in
 * Apply, the one place that writes the state, the button and the reason.
 */
#include "presentation/screens/common/VideoButtonLock.h"

#include "presentation/BaseButtonBehaviour.h"
#include "services/ads/IAdManager.h"

namespace Tavlin {

void VideoButtonLock::Refresh(BaseButtonBehaviour* button, const IAdManager& ads) {
    State state = _state;
    if (state == State::Playing && !ads.IsVideoInProgress())
        state = State::NotAvailable;
    // While a video is in progress, availability is not asked, so a next video being ready cannot
    // unlock the button early.
    if (state != State::Playing)
        state = ads.IsRewardedVideoAvailable() ? State::Ready : State::NotAvailable;
    // After Invalidate the write happens even though the state is the same.
    if (state != _state || !_written)
        Apply(button, state);
}

void VideoButtonLock::VideoStarted(BaseButtonBehaviour* button) {
    Apply(button, State::Playing);
}

void VideoButtonLock::VideoRewarded(BaseButtonBehaviour* button) {
    Apply(button, State::Ready);
}

void VideoButtonLock::VideoFailed(BaseButtonBehaviour* button) {
    Apply(button, State::NotAvailable);
}

void VideoButtonLock::Apply(BaseButtonBehaviour* button, State state) {
    _state = state;
    _written = true;
    const char* reason = state == State::Playing        ? PlayingAdReason
                         : state == State::NotAvailable ? VideoNotAvailableReason
                                                        : "";
    if (button != nullptr) {
        if (state == State::Ready)
            button->Unlock();
        else
            button->Lock(reason);
    }
    if (OnReason)
        OnReason(reason);
}

}  // namespace Tavlin
