#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MathVector.h"

namespace Engine {
class Image;
class SceneObject;
class Sprite;
class World;
struct RectPlacement;
}  // namespace Engine

namespace Tavlin {

class IconDogBehaviour;
class IconProfessionBehaviour;
class IconRewardBehaviour;

// The small icons other screens embed: a profession badge, a dog slot (mission requirement, reward,
// offer) and a reward (an item or a dog with an amount). Build them in place with the Add functions, or
// instantiate the templates registered under the paths below (roots sized as declared).
class DogIconTemplates {
public:
    static constexpr std::string_view IconProfessionPath = "DynamicPrefabs/Icons/IconProfession";
    static constexpr std::string_view IconDogPath = "DynamicPrefabs/Icons/IconDog";
    static constexpr std::string_view IconRewardPath = "DynamicPrefabs/Icons/IconReward";
    static constexpr Engine::Vector2 IconProfessionSize{96, 96};
    static constexpr Engine::Vector2 IconDogSize{160, 160};
    static constexpr Engine::Vector2 IconRewardSize{180, 220};

    static IconProfessionBehaviour& AddIconProfession(Engine::SceneObject& parent, std::string name,
                                                      const Engine::RectPlacement& placement);
    static IconDogBehaviour& AddIconDog(Engine::SceneObject& parent, std::string name,
                                        const Engine::RectPlacement& placement);
    static IconRewardBehaviour& AddIconReward(Engine::SceneObject& parent, std::string name,
                                              const Engine::RectPlacement& placement);

    // A main-atlas sprite by name for scene builders (nullptr when missing).
    static std::shared_ptr<const Engine::Sprite> AtlasSprite(std::string_view name);
    // An image of an atlas sprite, keeping its aspect.
    static Engine::Image& SpriteImage(Engine::SceneObject& parent, std::string name,
                                      const Engine::RectPlacement& placement, std::string_view sprite);

    static void Register(Engine::World& world);
};

}  // namespace Tavlin
