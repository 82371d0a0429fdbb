#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/SdlHandles.h"

#include <algorithm>

namespace Engine {

Result<void> PngFile::WriteRgb(const std::filesystem::path& file, int width, int height,
                               std::span<const unsigned char> rgb) {
    const auto fail = [&file](const std::string& message) {
        return Failure{"cannot write " + file.string() + ": " + message};
    };
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        return fail("pixel data does not match " + std::to_string(width) + " x " + std::to_string(height));
    // SDL only reads the pixels here, the cast is for its C signature.
    auto* pixels = const_cast<unsigned char*>(rgb.data());
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface)
        return fail(SDL_GetError());
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        return fail(IMG_GetError());
    return {};
}

Result<RgbPicture> PngFile::ReadRgb(const std::filesystem::path& file) {
    const SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded)
        return Failure{"cannot read " + file.string() + ": " + IMG_GetError()};
    const SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb)
        return Failure{"cannot read " + file.string() + ": " + SDL_GetError()};
    RgbPicture picture;
    picture.Width = rgb->w;
    picture.Height = rgb->h;
    picture.Pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgb->w) * 3,
                  picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
    }
    return picture;
}

}  // namespace Engine
