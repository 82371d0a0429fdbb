#pragma once

#include <string>
#include "engine/core/Ref.h"

#include "presentation/BaseBehaviour.h"
#include "presentation/screens/common/VideoButtonLock.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;

// A mission row's own speed-up panel (a child panel of the row, not a popup of the stack): finish the
// mission at once after a rewarded video, or for its gem price. The video button waits for a ready
// video and its hint line says why it is locked.
class MissionSpeedupPopupBehaviour : public BaseBehaviour {
public:
    // Set in the scene; this class never writes it.
    Engine::Ref<Engine::TextLabel> NailsText;
    Engine::Ref<Engine::TextLabel> GemsText;
    Engine::Ref<BaseButtonBehaviour> NailsButton;
    Engine::Ref<BaseButtonBehaviour> GemsButton;
    // The panel's line under its title: what the buttons do, or why the video button is locked.
    Engine::Ref<Engine::TextLabel> HintText;

    static constexpr const char* DefaultHint = "Watch a video for free, or pay with gems.";

    // Shows the panel for this mission: its gem price, the gems button locked when the gems fall short.
    void SetData(int missionInstanceId);
    void OnClickedSpeedupAd();
    void OnClickedSpeedupGems();
    void OnClickedClose();

    int MissionInstanceId() const { return _missionInstanceId; }

protected:
    void Update() override;

private:
    void HidePanel();
    void ShowReason(const std::string& videoReason);

    int _missionInstanceId = 0;
    VideoButtonLock _video;
};

}  // namespace Tavlin
