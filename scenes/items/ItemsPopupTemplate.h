#pragma once

#include <string_view>

#include "engine/core/MathVector.h"

namespace Engine {
class World;
}

namespace Tavlin {

// The items popup ("DynamicPrefabs/Popups/ItemsPopup": a scrolled list of item rows) and its row
// ("DynamicPrefabs/ItemView": icon, "<name> - <amount>", the developer's add button).
class ItemsPopupTemplate {
public:
    static constexpr std::string_view ItemViewPath = "DynamicPrefabs/ItemView";
    static constexpr Engine::Vector2 PopupSize{960, 1500};
    static constexpr Engine::Vector2 ItemViewSize{840, 140};

    static void Register(Engine::World& world);
};

}  // namespace Tavlin
