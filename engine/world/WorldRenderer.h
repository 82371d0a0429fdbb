#pragma once

#include "engine/core/MathVector.h"

namespace Engine {

class Camera;
class Renderer;
class SceneObject;
class World;

// Draws the world's sprites, labels and quads as the main camera sees them, back to front.
class WorldRenderer {
public:
    // Draws through a camera; the camera is told the renderer's size first.
    static void Draw(World& world, Camera& camera, Renderer& renderer);
};

// Finds the object whose box collider a screen point (pixels, origin bottom-left) hits first.
class WorldPicker {
public:
    static SceneObject* Pick(World& world, const Camera& camera, const Vector2& pixels);
};

}  // namespace Engine
