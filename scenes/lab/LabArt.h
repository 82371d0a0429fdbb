#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Sprite;
}

namespace Tavlin::LabArt {

// A sprite of the main atlas for the scene and template builders, which run once the presentation
// context exists; the atlas's stand-by sprite for an unknown name, nullptr before the context exists.
std::shared_ptr<const Engine::Sprite> Sprite(std::string_view name);

}  // namespace Tavlin::LabArt
