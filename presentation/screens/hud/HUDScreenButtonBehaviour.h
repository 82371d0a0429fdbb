#pragma once

#include "engine/core/Ref.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
}

namespace Tavlin {

// The base of the HUD's screen buttons that carry a mark; opens the missions or the rocket screen.
class HUDScreenButtonBehaviour : public BaseBehaviour {
public:
    // A notification image set in the scene; not driven by code.
    Engine::Ref<Engine::Image> Notify;

    void OnClickedMissions();
    void OnClickedRocket();

protected:
    // Shows or hides a mark image.
    static void SetMark(const Engine::Ref<Engine::Image>& mark, bool shown);
};

}  // namespace Tavlin
