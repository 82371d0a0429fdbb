#pragma once

#include "presentation/screens/TablePricePanelBehaviour.h"

namespace Tavlin {

// Finishes the table's running production at once: for gems, or for free after a rewarded video. The
// video button (NailsButton) is locked while a video plays and while no video is ready, and its hint
// line says why; it unlocks as soon as the ad service has a video again (checked when the panel opens
// and on every frame while it shows).
class TableSpeedupPopupBehaviour : public TablePricePanelBehaviour {
public:
    static constexpr const char* PlacementName = "test";
    static constexpr const char* PlayingAdReason = "Playing Ad";
    static constexpr const char* VideoNotAvailableReason = "Video not available";

    void SetData(int tableId);
    void OnClickedSpeedupAd();
    void OnClickedSpeedupGems();

protected:
    void Update() override;

private:
    // Locks or unlocks the video button from the ad service (not while a video plays) and writes the
    // hint line.
    void RefreshVideoButton();
    void AdvanceTutorial();
    void OnVideoRewarded();
    void OnVideoFailed();

    enum class VideoState { Unknown, Ready, NotAvailable, Playing };

    bool _gemsShort = false;
    bool _hintShown = false;
    VideoState _videoState = VideoState::Unknown;
};

}  // namespace Tavlin
