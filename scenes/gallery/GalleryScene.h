#pragma once

#include <string_view>

namespace Engine {
class SceneManager;
class World;
struct Scene;
}  // namespace Engine

namespace Tavlin {

// The widget gallery: every UI widget of the engine over a small 3D laboratory seen through a moving
// camera. Reachable from the game binary with --scene Gallery.
class GalleryScene {
public:
    static constexpr std::string_view Name = "Gallery";

    // Registers the scene's builder under Name.
    static void Register(Engine::SceneManager& scenes);
    // Builds the scene's objects into the world (the builder's body).
    static void Build(Engine::World& world);
};

}  // namespace Tavlin
