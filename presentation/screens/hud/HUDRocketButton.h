#pragma once

#include "framework/EventSubscription.h"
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
    void UnregisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnItemValueChanged(const EventItemValueChanged& evt);

    Corvane::EventSubscription _itemValueChanged;
};

}  // namespace Tavlin
