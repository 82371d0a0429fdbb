#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace Engine {

// What draws the pixels of an SDL renderer on OpenGL: a GPU, or a rasteriser on the processor
// (Mesa's llvmpipe or softpipe on a machine without a GPU, Windows' generic GDI driver). A window
// drawn by one of those draws cheaper with SDL's own software renderer: those rasterisers wake a
// thread per core for every frame and pay for shaders per pixel, where SDL's copies 1:1.
namespace GlRasteriser {

// The driver's GL_RENDERER string, empty when the renderer does not draw with OpenGL (or its context
// is not the current one).
std::string NameOf(SDL_Renderer* renderer);
// Whether a GL_RENDERER string names a rasteriser that runs on the processor.
bool IsSoftware(std::string_view name);

}  // namespace GlRasteriser
}  // namespace Engine
