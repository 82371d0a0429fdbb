/*
 * Reads an SVG resource, rasterises it with SDL_image and sets the result as the window's icon,
 * returning a failure message if reading or drawing fails.
 */
#include "engine/render/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/ResourceStore.h"
#include "engine/render/SdlHandles.h"

namespace Engine {

Result<void> WindowIcon::Apply(SDL_Window& window, std::string_view svgResource, int size) {
    const auto fail = [](std::string message) { return Failure{std::move(message)}; };
    const auto bytes = ResourceStore::ReadBinary(svgResource);
    if (!bytes || bytes->empty())
        return fail("no icon image " + std::string(svgResource));
    // The stream reads from bytes without copying, so bytes must stay alive until it is closed.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr icon(IMG_LoadSizedSVG_RW(stream, size, size));
    SDL_RWclose(stream);
    if (!icon)
        return fail(std::string("the icon could not be drawn: ") + IMG_GetError());
    SDL_SetWindowIcon(&window, icon.get());
    return {};
}

}  // namespace Engine
