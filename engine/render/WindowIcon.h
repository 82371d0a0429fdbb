#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace Engine {

// The window's icon, drawn from one of the game's vector images.
class WindowIcon {
public:
    // Rasterises the SVG resource at size × size and makes it the window's icon; false (with the
    // reason in error) when the file is missing or cannot be drawn.
    static bool Apply(SDL_Window& window, std::string_view svgResource, int size,
                      std::string* error = nullptr);
};

}  // namespace Engine
