#pragma once

#include <string_view>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

class PopupsBehaviour;

// The "While you were away" popup: its template, and its place on the popup stack with the watcher
// that opens it.
class AwayPopupTemplate {
public:
    static constexpr std::string_view Name = "AwayPopup";
    static constexpr std::string_view WatcherName = "AwayWatcher";

    // Registers the template "DynamicPrefabs/Popups/AwayPopup" and the popup's type.
    static void Register(Engine::World& world);
    // Puts the popup on the stack's object (hidden) and the watcher beside it.
    static void AddTo(Engine::World& world, Engine::SceneObject& popups, PopupsBehaviour& stack);
};

}  // namespace Tavlin
