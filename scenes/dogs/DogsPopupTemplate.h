#pragma once

#include <string_view>

#include "engine/core/MathVector.h"

namespace Engine {
class SceneObject;
class World;
struct RectPlacement;
}  // namespace Engine

namespace Tavlin {

class DogsPopupBehaviour;

// The dogs popup of the popup stack ("DynamicPrefabs/Popups/DogsPopup": the card with the dog in its
// view, the information panel with the upgrade, assign and remove) and the compact dog chooser that
// other popups embed ("DynamicPrefabs/DogChooser": the dog, the arrows, assign and remove, the
// information behind its "i" button). An embedded chooser is a popup too: its owner calls Show()
// when it opens and then one of the SetData operations.
class DogsPopupTemplate {
public:
    static constexpr std::string_view ChooserPath = "DynamicPrefabs/DogChooser";
    static constexpr Engine::Vector2 PopupSize{960, 1500};
    static constexpr Engine::Vector2 ChooserSize{900, 940};

    static void Register(Engine::World& world);
    // A chooser built in place under parent.
    static DogsPopupBehaviour& AddChooser(Engine::World& world, Engine::SceneObject& parent,
                                          const Engine::RectPlacement& placement);
};

}  // namespace Tavlin
