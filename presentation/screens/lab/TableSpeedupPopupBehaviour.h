#pragma once

#include <string>

#include "presentation/screens/common/VideoButtonLock.h"
#include "presentation/screens/lab/TablePricePanelBehaviour.h"

namespace Tavlin {

// Finishes the table's running production at once: for gems, or for free after a rewarded video. The
// video button (NailsButton) is locked while a video plays and while no video is ready, and its hint
// line says why; it unlocks as soon as the ad service has a video again (checked when the panel opens
// and on every frame while it shows).
class TableSpeedupPopupBehaviour : public TablePricePanelBehaviour {
public:
    static constexpr const char* PlacementName = "test";
    static constexpr const char* PlayingAdReason = VideoButtonLock::PlayingAdReason;
    static constexpr const char* VideoNotAvailableReason = VideoButtonLock::VideoNotAvailableReason;

    void SetData(int tableId);
    void OnClickedSpeedupAd();
    void OnClickedSpeedupGems();

protected:
    void Update() override;

private:
    void AdvanceTutorial();
    void OnVideoRewarded();
    void OnVideoFailed();
    void ShowReason(const std::string& videoReason);

    bool _gemsShort = false;
    VideoButtonLock _video;
};

}  // namespace Tavlin
