/*
 * Keeps a table per world that maps property names to functions which find that float on a scene
 * object. For creates the table on first use and registers it as a world service, so later calls
 * for that world share the same registrations.
 */
#include "engine/animation/AnimatedFloatBinding.h"

#include <memory>
#include <utility>

#include "engine/core/World.h"

namespace Engine {

AnimatedPropertyResolvers& AnimatedPropertyResolvers::For(World& world) {
    if (auto* existing = world.GetService<AnimatedPropertyResolvers>())
        return *existing;
    auto resolvers = std::make_shared<AnimatedPropertyResolvers>();
    world.SetService<AnimatedPropertyResolvers>(resolvers);
    return *resolvers;
}

void AnimatedPropertyResolvers::Register(const std::string& property, Resolver resolver) {
    _resolvers[property] = std::move(resolver);
}

std::optional<AnimatedFloatBinding> AnimatedPropertyResolvers::Resolve(const std::string& property,
                                                                       SceneObject& target) const {
    const auto it = _resolvers.find(property);
    // An empty function can be registered and would throw when called, so it counts as not found.
    if (it == _resolvers.end() || !it->second)
        return std::nullopt;
    return it->second(target);
}

}  // namespace Engine
