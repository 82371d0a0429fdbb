#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Tavlin {

// The production table popup's template: the information panel, the place of the dog chooser and the
// upgrade, unlock and speed-up panels over it.
class SetDogToTablePopupTemplate {
public:
    static constexpr std::string_view Name = "SetDogToTablePopup";

    // Registers the template under PopupTemplates::PathOf(Name) and the popup's types by name.
    static void Register(Engine::World& world);
};

}  // namespace Tavlin
