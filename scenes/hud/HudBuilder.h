#pragma once

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

// Builds the HUD of "ManagementScene": the level and currency bar in TopPanel, the screen buttons in
// BottomPanel, and the tutorial's highlight over the missions button above both. Paths the tutorial
// arrows may point at: <BottomPanel>/Buttons/{DogsButton,MissionsButton,RocketButton,ItemsButton,
// OffersButton}, <TopPanel>/{VideoButton,SoundButton}.
class HudBuilder {
public:
    // safeArea holds mainRoom, which holds the two (empty) panels.
    static void Build(Engine::World& world, Engine::SceneObject& safeArea, Engine::SceneObject& mainRoom);
};

}  // namespace Tavlin
