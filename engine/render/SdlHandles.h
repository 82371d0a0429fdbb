/*
 * Lets std::unique_ptr release SDL objects through the matching SDL call; the deleters hold no
 * state and do not run for a null handle.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace Engine {

// Owning handles for the SDL objects the renderers keep.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
// SDL_DestroyRenderer also frees the renderer's textures, so a TexturePtr has to be released
// before its renderer.
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

}  // namespace Engine
