#pragma once

#include <string>
#include <string_view>

#include "engine/base/Result.h"

struct SDL_Window;

namespace Engine {

// The window's icon, drawn from one of the game's vector images.
class WindowIcon {
public:
    // Rasterises the SVG resource at size × size and makes it the window's icon; a failure when the
    // file is missing or cannot be drawn.
    static Result<void> Apply(SDL_Window& window, std::string_view svgResource, int size);
};

}  // namespace Engine
