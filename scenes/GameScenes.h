#pragma once

#include <string_view>

namespace Engine {
class World;
struct Scene;
}  // namespace Engine

namespace Tavlin {

// The game's scenes and object templates, as an editor would hold them. Register puts every builder
// and template into a world; loading "AppScene" then boots the game.
class GameScenes {
public:
    static constexpr std::string_view AppScene = "AppScene";
    static constexpr std::string_view StartScene = "StartScene";
    static constexpr std::string_view ManagementScene = "ManagementScene";
    static constexpr std::string_view GameScene = "GameScene";
    static constexpr std::string_view GameRestarter = "GameRestarter";
    // The application's template.
    static constexpr std::string_view ApplicationContextTemplate = "Application/ApplicationContext";

    // Registers the five scenes, the gallery and every template, and the popup types by name.
    static void Register(Engine::World& world);

    // The builders, for tests that wrap a scene with probes of their own.
    static void BuildAppScene(Engine::World& world, const Engine::Scene& scene);
    static void BuildStartScene(Engine::World& world, const Engine::Scene& scene);
    static void BuildManagementScene(Engine::World& world, const Engine::Scene& scene);
    static void BuildGameScene(Engine::World& world, const Engine::Scene& scene);
    static void BuildGameRestarter(Engine::World& world, const Engine::Scene& scene);
};

}  // namespace Tavlin
