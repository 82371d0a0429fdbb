#pragma once

namespace Engine {
class World;
}

namespace Tavlin {

// The rewards popup ("LevelupPopup"), also shown for mission rewards and bought offers.
class RewardPopupTemplate {
public:
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
