/*
 * Restores a window if it is minimised, then raises it, through SDL.
 */
#include "engine/render/WindowFront.h"

#include <SDL.h>

namespace Engine {

void BringWindowToFront(SDL_Window& window) {
    if ((SDL_GetWindowFlags(&window) & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(&window);
    SDL_RaiseWindow(&window);
}

}  // namespace Engine
