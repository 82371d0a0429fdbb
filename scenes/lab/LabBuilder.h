#pragma once

#include "engine/core/MathVector.h"

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

// The laboratory of "GameScene": the backdrop of ten bays, the eight production tables with their
// icons, markers and tap boxes, the ceiling fans, and the draggable camera limited to the tables' row.
class LabBuilder {
public:
    static constexpr int TableCount = 8;
    // World width of one backdrop bay; table n stands in front of bay n.
    static constexpr float BayWidth = 9.0f;
    // Where the camera rests over table 1: it sees a whole bay between the HUD bars of a phone. The
    // HUD's intro flight ends here.
    static constexpr Engine::Vector3 CameraRest{0, 4.2f, -14.6f};

    // Fills the laboratory below the scene's root object and sets up its camera.
    static void Build(Engine::World& world, Engine::SceneObject& cameraObject,
                      Engine::SceneObject& laboratory);
    // The world x of table n (1-based).
    static constexpr float TableX(int tableId) { return static_cast<float>(tableId - 1) * BayWidth; }
};

}  // namespace Tavlin
