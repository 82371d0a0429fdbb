#pragma once

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

class PopupsBehaviour;

// The tutorial dog popup as the management scene holds it: "TutorialDogPopup" on the popup canvas
// (above the popup stack) with the darkened backdrop, the narrator's panel, the two dogs' speech
// bubbles and their stage, a small world of its own on the "3DUI" layer shown through UI world views.
class TutorialDogPopupTemplate {
public:
    static constexpr const char* StageLayer = "3DUI";

    // Builds the popup under the popup canvas and hands it to the popup stack.
    static void Build(Engine::World& world, Engine::SceneObject& popupCanvas, PopupsBehaviour& stack);
};

}  // namespace Tavlin
