#pragma once

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// Builds the layer the rewards fly on ("RewardFlights", over the popups) with its pooled icons and
// texts, and wires each item to its home on the HUD built under mainRoom.
class RewardFlightsBuilder {
public:
    static void Build(Engine::SceneObject& popupCanvas, Engine::SceneObject& mainRoom);
};

}  // namespace Tavlin
