/*
 * Turns an SVG from the resource store into a square PNG on disk, returning a failure at the first
 * step that does not succeed.
 */
#include "engine/render/IconRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/ResourceStore.h"
#include "engine/render/SdlHandles.h"

namespace Engine {

Result<void> IconRaster::WritePng(std::string_view svgResource, int size, const std::filesystem::path& file) {
    const auto fail = [](std::string message) { return Failure{std::move(message)}; };
    if (size <= 0)
        return fail("an icon needs a positive size");
    const auto bytes = ResourceStore::ReadBinary(svgResource);
    if (!bytes || bytes->empty())
        return fail("no icon image " + std::string(svgResource));
    // The stream only points into bytes, so bytes must outlive it. The surface has its own pixels,
    // so the stream can be closed before the result is checked.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const SurfacePtr icon(IMG_LoadSizedSVG_RW(stream, size, size));
    SDL_RWclose(stream);
    if (!icon)
        return fail(std::string("the icon could not be drawn: ") + IMG_GetError());
    if (IMG_SavePNG(icon.get(), file.c_str()) != 0)
        return fail("cannot write " + file.string() + ": " + IMG_GetError());
    return {};
}

}  // namespace Engine
