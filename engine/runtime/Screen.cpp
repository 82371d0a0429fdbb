/*
 * Asks the world's display service for the renderer's output size on each call, and falls back to
 * a fixed portrait size without one.
 */
#include "engine/runtime/Screen.h"

#include "engine/core/Component.h"
#include "engine/runtime/DisplaySystem.h"

namespace Engine {

PixelSize Screen::Size(const World& world) {
    if (DisplaySystem* display = world.GetService<DisplaySystem>()) {
        return display->GetRenderer().OutputSize();
    }
    return {1080, 1920};
}

PixelSize Screen::Size(const Component& component) {
    return Size(component.GetWorld());
}

}  // namespace Engine
