#pragma once

#include <string>
#include <string_view>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/common/PopupTemplates.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

class BasePopupBehaviour;

// What the HUD's own popups (rewards, rocket, shop) share: a centred card of a given size with its
// title and close button.
class ScreenPopup {
public:
    static constexpr Engine::Vector2 Size{960, 1500};

    // Registers the popup's template under its name; `fill` builds its contents on the new root.
    template <typename Popup, typename Fill>
    static void Register(Engine::World& world, std::string_view name, Engine::Vector2 size, Fill fill) {
        Engine::ComponentTypeRegistry::Shared().Register<Popup>();
        world.Templates().Register(
            PopupTemplates::PathOf(name),
            [size, fill](Engine::SceneObject& root) {
                Engine::UiBuilder::Place(root, Engine::RectPlacement::At({0.5f, 0.5f}, size));
                fill(root, root.AddComponent<Popup>());
            },
            Engine::TemplateFacts::Root<Popup>().Sized(size));
    }

    // The rounded panel, its title and, when `closes` is given, the round close button.
    static Engine::TextLabel& Card(Engine::SceneObject& root, const std::string& title,
                                   BasePopupBehaviour* closes);
};

}  // namespace Tavlin
