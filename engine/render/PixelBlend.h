#pragma once

#include <SDL.h>

namespace Engine {

// Pixel loops the software renderers run themselves where SDL's own are slow.
namespace PixelBlend {

// Blends a colour over a rectangle of a 32-bit ARGB8888 surface (clipped to it), with the same
// arithmetic as SDL's blended fill, four pixels at a time (an opaque colour is a plain fill). False,
// drawing nothing, for another format.
bool FillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color);

// A copy of a surface with its colours multiplied by their alpha (ARGB8888), as Copy takes it;
// nullptr when SDL cannot convert it.
SDL_Surface* Premultiplied(SDL_Surface& source);

// Copies a rectangle of a premultiplied ARGB8888 picture 1:1 over an ARGB8888 surface at (x, y),
// tinted (each channel multiplied, alpha included) and clipped to clip and the surface; the same
// result as SDL's blended, tinted copy, without its per-channel, per-pixel cost. False, drawing
// nothing, for other formats.
bool Copy(SDL_Surface& target, const SDL_Surface& picture, const SDL_Rect& source, int x, int y,
          const SDL_Rect& clip, SDL_Color tint);

}  // namespace PixelBlend
}  // namespace Engine
