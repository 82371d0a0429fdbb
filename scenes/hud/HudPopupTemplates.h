#pragma once

namespace Engine {
class World;
}

namespace Tavlin {

// The templates of the HUD's own popups: the rewards popup ("LevelupPopup", also used for mission
// rewards and bought offers), "RocketPopup" and the shop "OffersPopup".
class HudPopupTemplates {
public:
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
