#pragma once

#include <SDL.h>

namespace Engine {

// Pixel loops the software renderers run themselves where SDL's own are slow.
namespace PixelBlend {

// Blends a colour over a rectangle of a 32-bit ARGB8888 surface (clipped to it), with the same
// arithmetic as SDL's blended fill, four pixels at a time. False, drawing nothing, for another format.
bool FillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

}  // namespace PixelBlend
}  // namespace Engine
