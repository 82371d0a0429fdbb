#pragma once

#include "model/ModelEvents.h"
#include "presentation/screens/hud/HUDScreenButtonBehaviour.h"

namespace Tavlin {

// The missions button: marked while a finished mission waits to be collected.
class HUDMissionButton : public HUDScreenButtonBehaviour {
public:
    Engine::Ref<Engine::Image> MissionCompleted;

    void Refresh();

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnMissionFinished(const EventMissionFinished& evt);
    void OnMissionCollected(const EventMissionCollected& evt);
};

}  // namespace Tavlin
