/*
 * Owns a 32-bit memory surface and gives the base class, through Attach, a software renderer that
 * draws into it. The constructor and Resize both build the pair in Create. Screenshots and pixel
 * reads go straight to the surface.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/base/LogSink.h"
#include "engine/render/PngFile.h"

#include <algorithm>

namespace Engine {

OffscreenRenderer::OffscreenRenderer(PixelSize size) : _size(size) {
    Create();
}

void OffscreenRenderer::Create() {
    // A request for 0 x 9000 becomes 1 x 8192, and OutputSize then reports that.
    _size.Width = std::clamp(_size.Width, 1, 8192);
    _size.Height = std::clamp(_size.Height, 1, 8192);
    // The old renderer draws into the old surface, so it is detached before the surface is freed.
    Attach(nullptr);
    _surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, _size.Width, _size.Height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) {
        LogSink::Write(LogKind::Error,
                       std::string("Offscreen surface could not be created: ") + SDL_GetError());
        return;
    }
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!renderer) {
        LogSink::Write(LogKind::Error,
                       std::string("Software renderer could not be created: ") + SDL_GetError());
        return;
    }
    Attach(std::move(renderer));
}

void OffscreenRenderer::Resize(PixelSize size) {
    // An equal size is still rebuilt when there is no renderer, so a failed creation can be tried
    // again.
    if (size == _size && IsReady()) {
        return;
    }
    _size = size;
    Create();
}

Result<void> OffscreenRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!_surface) {
        return Failure{"no offscreen surface"};
    }
    return PngFile::Write(*_surface, file);
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) {
        return Color::Clear();
    }
    // The pitch counts bytes, so the row is found through a byte pointer.
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    SDL_GetRGBA(pixel, _surface->format, &r, &g, &b, &a);
    return Color::FromRgba8(r, g, b, a);
}

}  // namespace Engine
