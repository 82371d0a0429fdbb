/*
 * Reads an SVG from the resource store, rasterises it to a surface and gives that to SDL as the
 * window's icon, with one shared failure path that fills error when the caller passed one.
 */
#include "engine/render/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/ResourceStore.h"
#include "engine/render/SdlHandles.h"

namespace Engine {

bool WindowIcon::Apply(SDL_Window& window, std::string_view svgResource, int size, std::string* error) {
    const auto fail = [error](std::string message) {
        if (error != nullptr)
            *error = std::move(message);
        return false;
    };
    const auto bytes = ResourceStore::ReadBinary(svgResource);
    if (!bytes || bytes->empty())
        return fail("no icon image " + std::string(svgResource));
    // The stream reads from bytes without copying, so bytes must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr icon(IMG_LoadSizedSVG_RW(stream, size, size));
    SDL_RWclose(stream);
    if (!icon)
        return fail(std::string("the icon could not be drawn: ") + IMG_GetError());
    // SDL copies the pixels, so icon may free its surface on return.
    SDL_SetWindowIcon(&window, icon.get());
    return true;
}

}  // namespace Engine
