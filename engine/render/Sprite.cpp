/*
 * Builds sprites from image bytes or surfaces and hands out the pixels to draw at a requested
 * size. A bitmap is converted once and returned whatever size is asked for. A vector keeps its
 * source text: a request is first rounded by RasterSize, and the rounded size together with the
 * sprite's id is the key under which SurfaceFor finds or stores a raster in the shared cache.
 * ReleaseSurface and the destructor drop entries by that same id, while RasterPart rasterises a
 * piece without touching the cache.
 */
#include "engine/render/Sprite.h"

#include "engine/base/LogSink.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/render/SvgRootTag.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Engine {
namespace {

// Ids start at 1, so the member's default of 0 never belongs to a finished sprite. The atomic
// counter keeps ids distinct when sprites are created on several threads.
std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Searches only the first 512 bytes, so a root tag that starts later leaves the sprite on the
// bitmap path.
bool LooksLikeSvg(const std::vector<std::uint8_t>& bytes) {
    const std::size_t probe = std::min<std::size_t>(bytes.size(), 512);
    const std::string head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(probe));
    return head.find("<svg") != std::string::npos;
}

// The pixel size an SVG declares on its root element (width and height, else the view box), so that
// the picture need not be rasterised before it is first drawn; nullopt when it declares none.
std::optional<std::pair<int, int>> DeclaredSvgSize(const std::vector<std::uint8_t>& bytes) {
    const std::optional<SvgRootTag> root = SvgRootTag::Find(bytes);
    if (!root) {
        return std::nullopt;
    }
    const std::string widthText = root->Attribute("width").value_or("");
    const std::string heightText = root->Attribute("height").value_or("");
    const std::optional<float> width = SvgRootTag::Pixels(widthText);
    const std::optional<float> height = SvgRootTag::Pixels(heightText);
    if (width && height) {
        return std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
    }
    // A size was stated but not in a usable pair, so the view box is not taken in its place.
    // FromBytes then decodes the picture to learn its size.
    if (!widthText.empty() || !heightText.empty()) {
        return std::nullopt;
    }
    // All four numbers must parse. Commas stop the scan after the first number, which also ends in
    // nullopt. The upper bound keeps the casts to int in range, and fractions are cut off: "0 0
    // 24.5 24" gives 24 x 24.
    float box[4] = {0, 0, 0, 0};
    if (std::sscanf(root->Attribute("viewBox").value_or("").c_str(), "%f %f %f %f", &box[0], &box[1], &box[2],
                    &box[3]) == 4 &&
        box[2] > 0.0f && box[3] > 0.0f && box[2] <= 16384.0f && box[3] <= 16384.0f) {
        return std::make_pair(static_cast<int>(box[2]), static_cast<int>(box[3]));
    }
    return std::nullopt;
}

// Takes ownership of the surface: it is either passed on in the result or freed after conversion.
// A failed conversion gives an empty pointer, which callers must check.
SurfacePtr ToRgba(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return SurfacePtr(surface);  // the rasteriser's own format: a copy would double a large raster
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return SurfacePtr(converted);
}

}  // namespace

Sprite::~Sprite() {
    // Bitmaps never enter the cache, so only vectors have entries to drop.
    if (_isVector) {
        SpriteRasterCache::Shared().Forget(_id);
    }
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_name = std::move(name);
    sprite->_id = NextSpriteId();
    sprite->_isVector = LooksLikeSvg(bytes);
    // A vector picture that states its size is rasterised on first use, at the size it is drawn:
    // an atlas of a few hundred icons then loads without decoding any of them.
    if (sprite->_isVector) {
        // A declared size below one pixel has been cut to 0 and falls through to decoding.
        if (const auto size = DeclaredSvgSize(bytes); size && size->first > 0 && size->second > 0) {
            sprite->_width = size->first;
            sprite->_height = size->second;
            sprite->_source = std::move(bytes);
            sprite->_parts = SvgPart::Read(sprite->_source);
            return sprite;
        }
    }
    // The stream reads straight from bytes without copying, so bytes may be moved away only after
    // decoding. The argument 1 makes the loader close the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr decoded = ToRgba(IMG_Load_RW(stream, 1));
    if (!decoded) {
        LogSink::Write(LogKind::Warning,
                       "Sprite '" + sprite->_name + "' could not be decoded: " + IMG_GetError());
        return nullptr;
    }
    sprite->_width = decoded->w;
    sprite->_height = decoded->h;
    if (sprite->_isVector) {
        sprite->_source = std::move(bytes);
        // The size is read before the call because decoded is moved into one of its arguments, and
        // the order in which arguments are evaluated is not fixed.
        const int width = decoded->w;
        const int height = decoded->h;
        SpriteRasterCache::Shared().Insert(sprite->_id, width, height, std::move(decoded));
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
    // Ownership passes through release() into ToRgba, which frees the original if it has to
    // convert it.
    sprite->_bitmap = ToRgba(surface.release());
    if (!sprite->_bitmap) {
        return nullptr;
    }
    sprite->_width = sprite->_bitmap->w;
    sprite->_height = sprite->_bitmap->h;
    return sprite;
}

// Each side is rounded separately, so the proportions can shift a little: 100 x 30 becomes 104 x
// 32. For 300 the power is 256 and the step 32, giving 320. Requests above 4096 get 4096, and zero
// or negative ones get 8.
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
    SpriteRasterCache& cache = SpriteRasterCache::Shared();
    const auto key = RasterSize(width, height);
    if (SDL_Surface* cached = cache.Find(_id, key.first, key.second)) {
        return cached;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(_source.data(), static_cast<int>(_source.size()));
    SurfacePtr raster = ToRgba(IMG_LoadSizedSVG_RW(stream, key.first, key.second));
    // The sized SVG loader leaves the stream open, unlike the load in FromBytes, so it is closed
    // here on success and failure alike.
    SDL_RWclose(stream);
    if (!raster) {
        // The flag silences only the log; each later call that misses the cache tries to rasterise
        // again.
        if (!_reportedBroken) {
            _reportedBroken = true;
            LogSink::Write(LogKind::Warning,
                           "Sprite '" + _name + "' could not be decoded: " + IMG_GetError());
        }
        return nullptr;
    }
    return cache.Insert(_id, key.first, key.second, std::move(raster));
}

std::pair<int, int> Sprite::RasterPixels(int width, int height) const {
    const auto key = RasterSize(width, height);
    return _parts ? _parts->RasterPixels(key.first, key.second) : key;
}

// The part is measured in pixels of the full raster for this width and height, so both must be the
// ones the part was worked out for.
SurfacePtr Sprite::RasterPart(int width, int height, const RasterRect& part) const {
    if (!_parts || part.Width <= 0 || part.Height <= 0)
        return nullptr;
    const auto key = RasterSize(width, height);
    // Must outlive the stream, which reads from this string in place.
    const std::string source = _parts->Source(_source, key.first, key.second, part);
    SDL_RWops* stream = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    SurfacePtr raster = ToRgba(IMG_LoadSizedSVG_RW(stream, part.Width, part.Height));
    SDL_RWclose(stream);
    return raster;
}

void Sprite::ReleaseSurface(int width, int height) const {
    if (_isVector) {
        // Rounds as SurfaceFor does, so sizes sharing a raster release it together: 97 and 104
        // both drop the one at 104. Pointers to it end here.
        const auto key = RasterSize(width, height);
        SpriteRasterCache::Shared().Forget(_id, key.first, key.second);
    }
}

}  // namespace Engine
