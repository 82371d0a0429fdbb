#pragma once

namespace Engine {

class World;

// Lets animation clips reach UI values by name without the animation code knowing UI types.
class UiAnimationBindings {
public:
    // Registers "Alpha": the alpha group on the animated object (an object without one has no alpha).
    static void Register(World& world);
};

}  // namespace Engine
