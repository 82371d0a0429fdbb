#include "engine/render/Sprite.h"

#include "engine/base/LogSink.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {
namespace {

std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool LooksLikeSvg(const std::vector<std::uint8_t>& bytes) {
    const std::size_t probe = std::min<std::size_t>(bytes.size(), 512);
    const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(probe));
    return head.find("<svg") != std::string::npos;
}

SurfacePtr ToRgba(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return SurfacePtr(converted);
}

// Rasters of one vector image kept at most; the smallest is dropped first.
constexpr std::size_t MaxRastersPerSprite = 4;

}  // namespace

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_name = std::move(name);
    sprite->_id = NextSpriteId();
    sprite->_isVector = LooksLikeSvg(bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded = ToRgba(IMG_Load_RW(stream, 1));
    if (!decoded) {
        LogSink::Write(LogKind::Warning, "Sprite '" + sprite->_name + "' could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    sprite->_width = decoded->w;
    sprite->_height = decoded->h;
    if (sprite->_isVector) {
        sprite->_source = std::move(bytes);
        sprite->_rasters.emplace(std::make_pair(decoded->w, decoded->h), std::move(decoded));
    } else {
        sprite->_bitmap = std::move(decoded);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SurfacePtr surface) {
    if (!surface) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_name = std::move(name);
    sprite->_id = NextSpriteId();
    sprite->_bitmap = ToRgba(surface.release());
    if (!sprite->_bitmap) {
        return nullptr;
    }
    sprite->_width = sprite->_bitmap->w;
    sprite->_height = sprite->_bitmap->h;
    return sprite;
}

std::pair<int, int> Sprite::RasterSize(int width, int height) const {
    if (!_isVector) {
        return {_width, _height};
    }
    // Small sizes step by 8 pixels; above 64 by an eighth of the power of two below, so a sprite
    // that grows or shrinks smoothly (a camera flight) reuses a few rasters instead of making a
    // new large one every frame.
    const auto roundUp = [](int value) {
        value = std::clamp(value, 8, 4096);
        if (value <= 64)
            return (value + 7) / 8 * 8;
        int power = 64;
        while (power * 2 <= value)
            power *= 2;
        const int step = power / 8;
        return std::min((value + step - 1) / step * step, 4096);
    };
    return {roundUp(width), roundUp(height)};
}

SDL_Surface* Sprite::SurfaceFor(int width, int height) const {
    if (!_isVector) {
        return _bitmap.get();
    }
    const auto key = RasterSize(width, height);
    if (auto found = _rasters.find(key); found != _rasters.end()) {
        return found->second.get();
    }
    SDL_RWops* stream = SDL_RWFromConstMem(_source.data(), static_cast<int>(_source.size()));
    SurfacePtr raster = ToRgba(IMG_LoadSizedSVG_RW(stream, key.first, key.second));
    SDL_RWclose(stream);
    if (!raster) {
        return nullptr;
    }
    if (_rasters.size() >= MaxRastersPerSprite) {
        _rasters.erase(_rasters.begin());
    }
    SDL_Surface* result = raster.get();
    _rasters.emplace(key, std::move(raster));
    return result;
}

}  // namespace Engine
