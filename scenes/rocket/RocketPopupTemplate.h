#pragma once

namespace Engine {
class World;
}

namespace Tavlin {

// The "RocketPopup": the blueprint filling with parts, the progress and the build button.
class RocketPopupTemplate {
public:
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
