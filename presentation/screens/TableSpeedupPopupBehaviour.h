#pragma once

#include "presentation/screens/TablePricePanelBehaviour.h"

namespace Tavlin {

// Finishes the table's running production at once: for gems, or for free after a rewarded video. The
// video button (NailsButton) is locked while a video plays and once a video was not available; only
// a rewarded video unlocks it again.
class TableSpeedupPopupBehaviour : public TablePricePanelBehaviour {
public:
    static constexpr const char* PlacementName = "test";
    static constexpr const char* PlayingAdReason = "Playing Ad";
    static constexpr const char* VideoNotAvailableReason = "Video not available";

    void SetData(int tableId);
    void OnClickedSpeedupAd();
    void OnClickedSpeedupGems();

private:
    void AdvanceTutorial();
    void OnVideoRewarded();
    void OnVideoFailed();
};

}  // namespace Tavlin
