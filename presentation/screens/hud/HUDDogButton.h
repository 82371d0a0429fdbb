#pragma once

#include "model/ModelEvents.h"
#include "presentation/screens/hud/HUDScreenButtonBehaviour.h"

namespace Tavlin {

// The dogs button: marks a dog that arrived while the game runs and opens the dogs screen on it.
class HUDDogButton : public HUDScreenButtonBehaviour {
public:
    Engine::Ref<Engine::Image> Checked;

    void Refresh();
    void OnClickedDogs();
    // The newest dog not looked at yet; 0 for none.
    int NewDogInstanceId() const { return _instanceId; }

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override { Refresh(); }

private:
    void OnEntityAdded(const EventEntityAdded& evt);

    int _instanceId = 0;
};

}  // namespace Tavlin
