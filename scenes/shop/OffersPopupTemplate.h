#pragma once

namespace Engine {
class World;
}

namespace Tavlin {

// The shop "OffersPopup": the three offers and the random dog.
class OffersPopupTemplate {
public:
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
