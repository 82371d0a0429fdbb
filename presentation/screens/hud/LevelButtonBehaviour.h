#pragma once

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

// "LEVEL n" under the level badge; a tap levels up while the development panel is enabled.
class LevelButtonBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Engine::TextLabel> Text;

    void Refresh();
    void OnClickLevelup();

protected:
    void OnGameContextReady() override;
    void RegisterEvents() override;

private:
    void OnLevelup(const EventLevelup& evt);
};

}  // namespace Tavlin
