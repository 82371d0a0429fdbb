#pragma once

struct SDL_Window;

namespace Engine {

// Brings a window to the front: restored when minimised, raised and given the focus (as far as the
// window manager allows; some refuse focus to a window the player did not click).
void BringWindowToFront(SDL_Window& window);

}  // namespace Engine
