#pragma once

#include "engine/render/ScreenRect.h"

namespace Engine {

class Component;
class World;

// The size of the screen the world is drawn on, in pixels: the output of its display's renderer, or
// the portrait 1080 x 1920 the game is laid out for when the world has no display (tools, model tests).
class Screen {
public:
    static PixelSize Size(const World& world);
    static int Width(const World& world) { return Size(world).Width; }
    static int Height(const World& world) { return Size(world).Height; }
    // The screen of the component's world.
    static PixelSize Size(const Component& component);
};

}  // namespace Engine
