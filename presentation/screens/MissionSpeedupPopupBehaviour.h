#pragma once

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BaseButtonBehaviour;

// A mission row's own speed-up panel (a child panel of the row, not a popup of the stack): finish the
// mission at once after a rewarded video, or for its gem price.
class MissionSpeedupPopupBehaviour : public BaseBehaviour {
public:
    // Set in the scene; this class never writes it.
    Engine::Ref<Engine::TextLabel> NailsText;
    Engine::Ref<Engine::TextLabel> GemsText;
    Engine::Ref<BaseButtonBehaviour> NailsButton;
    Engine::Ref<BaseButtonBehaviour> GemsButton;

    // Shows the panel for this mission: its gem price, the gems button locked when the gems fall short.
    void SetData(int missionInstanceId);
    void OnClickedSpeedupAd();
    void OnClickedSpeedupGems();
    void OnClickedClose();

    int MissionInstanceId() const { return _missionInstanceId; }

private:
    void HidePanel();

    int _missionInstanceId = 0;
};

}  // namespace Tavlin
