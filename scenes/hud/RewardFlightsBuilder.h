#pragma once

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Tavlin {

// Builds the layers of the game's answers over the popups: the confetti of celebrations
// ("Celebration") and the layer the rewards fly on ("RewardFlights") with its pooled icons and texts,
// each item wired to its home on the HUD built under mainRoom.
class RewardFlightsBuilder {
public:
    static void Build(Engine::SceneObject& popupCanvas, Engine::SceneObject& mainRoom);
    // The after-tutorial pointer to the next useful step ("NextStepHint", over the HUD under safeArea).
    static void BuildNextStepHint(Engine::SceneObject& safeArea, Engine::SceneObject& mainRoom);
};

}  // namespace Tavlin
