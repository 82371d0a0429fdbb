#pragma once

#include "engine/core/MathVector.h"
#include "engine/render/ScreenRect.h"

namespace Engine {

class Camera;
class Renderer;
class SceneObject;
class World;

// Draws the world's sprites, labels, quads and particles on the layers a camera sees, back to front.
class WorldRenderer {
public:
    // Draws a screen camera into its viewport (filled with its background colour unless it only draws
    // over the cameras below it); the camera is told the renderer's size first.
    static void Draw(World& world, Camera& camera, Renderer& renderer);
    // Draws what a camera sees into a rectangle of the output (pixels, origin top-left), faded by an
    // alpha; UI world views draw through it. Enclosing clips of the renderer still apply.
    static void DrawInto(World& world, Camera& camera, Renderer& renderer, const ScreenRect& area,
                         float alpha);
};

// Finds the object whose box collider a screen point (pixels, origin bottom-left) hits first.
class WorldPicker {
public:
    // Through one camera, among the objects on layers it sees.
    static SceneObject* Pick(World& world, const Camera& camera, const Vector2& pixels);
    // Through every camera that draws on the screen, the highest depth first: the first camera whose
    // area holds the point and that hits something wins. Objects seen only through UI world views
    // are never hit.
    static SceneObject* Pick(World& world, const Vector2& pixels);
};

}  // namespace Engine
