#pragma once

#include "model/ModelEvents.h"
#include "presentation/screens/hud/HUDScreenButtonBehaviour.h"

namespace Tavlin {

// The rocket button: marked while the player holds rocket parts to build in.
class HUDRocketButton : public HUDScreenButtonBehaviour {
public:
    Engine::Ref<Engine::Image> Checked;

    void Refresh();

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);
};

}  // namespace Tavlin
