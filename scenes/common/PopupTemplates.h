#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Tavlin {

// The popup templates: the game's popups (shells until their screens are built) under
// "DynamicPrefabs/Popups/<Name>", and the framework controller's examples.
class PopupTemplates {
public:
    static constexpr std::string_view Folder = "DynamicPrefabs/Popups/";
    static constexpr std::string_view Greeting = "DynamicPrefabs/Popups/GreetingPopup";
    static constexpr std::string_view Empty = "DynamicPrefabs/Popups/EmptyPopup";

    // The names of the game's stack popups, each also the last part of its template path.
    static const std::vector<std::string>& GamePopupNames();
    static std::string PathOf(std::string_view name) { return std::string(Folder) + std::string(name); }

    // Registers every popup template and every popup type by name.
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
