#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class World;

// A float that animations may write (an alpha group's alpha, a slider's value...): how to read and write
// it, and the object that holds it, so that nothing is written once that object is gone.
struct AnimatedFloatBinding {
    Ref<EngineObject> Owner;
    std::function<float()> Get;
    std::function<void(float)> Set;
};

// Per world: how to find a named float property on a scene object. The UI registers "Alpha" (its alpha
// group) so animation clips can fade objects without the animation code knowing UI types.
class AnimatedPropertyResolvers {
public:
    using Resolver = std::function<std::optional<AnimatedFloatBinding>(SceneObject& target)>;

    // The world's resolvers, made on first use.
    static AnimatedPropertyResolvers& For(World& world);

    // Registers (or replaces) how a property name is found.
    void Register(const std::string& property, Resolver resolver);
    // The binding of the property on the object, or nothing.
    std::optional<AnimatedFloatBinding> Resolve(const std::string& property, SceneObject& target) const;

private:
    std::map<std::string, Resolver> _resolvers;
};

}  // namespace Engine
