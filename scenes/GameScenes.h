#pragma once

#include <string_view>

namespace Engine {
class World;
}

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
};

}  // namespace Tavlin
