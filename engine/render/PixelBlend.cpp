/*
 * Draws rectangles and pictures straight into 32-bit ARGB surfaces on the CPU. Blending uses
 * premultiplied colour throughout: the result is the source plus the target times (255 - source
 * alpha) / 255. Pictures for Copy must therefore be premultiplied first, which Premultiplied does.
 * With SSE2, four pixels are handled at a time and a scalar loop with the same arithmetic finishes
 * the row. FillRect and Copy return false for another pixel format, before anything is drawn, and
 * true when clipping leaves nothing to draw.
 */
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::PixelBlend {
namespace {

// a * b / 255, rounded as SDL rounds it.
inline std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
    // Replaces the division by shifts, for factors of 0 to 255. 200 * 128 is 25600; adding 1 and
    // 100 gives 25701, and the shift leaves 100. 255 * 255 gives exactly 255, so full values stay
    // full.
    const std::uint32_t product = a * b;
    return (product + 1 + (product >> 8)) >> 8;
}

// The sums cannot carry into the next channel: the scaled target is at most the inverse, and the
// premultiplied colour is at most the alpha. With alpha 128, a white target gives 127 and a full
// red adds 128, so 255.
inline std::uint32_t BlendPixel(std::uint32_t pixel, std::uint32_t inverse, std::uint32_t premultiplied) {
    const std::uint32_t a = Multiply(inverse, pixel >> 24) + (premultiplied >> 24);
    const std::uint32_t r = Multiply(inverse, (pixel >> 16) & 0xff) + ((premultiplied >> 16) & 0xff);
    const std::uint32_t g = Multiply(inverse, (pixel >> 8) & 0xff) + ((premultiplied >> 8) & 0xff);
    const std::uint32_t b = Multiply(inverse, pixel & 0xff) + (premultiplied & 0xff);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

bool FillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    // The rectangle is cut to the surface, since nothing later checks the bounds of a write.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, surface.w);
    const int bottom = std::min(rect.y + rect.h, surface.h);
    if (right <= left || bottom <= top) {
        return true;
    }
    const std::uint32_t alpha = color.a;
    // An opaque colour hides what is below, so rows are filled without reading the target.
    if (alpha == 255) {
        const std::uint32_t pixel = 0xff000000u | (static_cast<std::uint32_t>(color.r) << 16) |
                                    (static_cast<std::uint32_t>(color.g) << 8) | color.b;
        auto* row = static_cast<std::uint8_t*>(surface.pixels) + top * surface.pitch;
        for (int y = top; y < bottom; ++y, row += surface.pitch) {
            std::fill(reinterpret_cast<std::uint32_t*>(row) + left,
                      reinterpret_cast<std::uint32_t*>(row) + right, pixel);
        }
        return true;
    }
    // Computed once for the whole rectangle, as both values are the same for each pixel.
    const std::uint32_t inverse = 255 - alpha;
    const std::uint32_t premultiplied = (alpha << 24) | (Multiply(color.r, alpha) << 16) |
                                        (Multiply(color.g, alpha) << 8) | Multiply(color.b, alpha);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inverse16 = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    // Widens the colour's bytes to 16-bit lanes, giving two copies of the four channels, to match
    // the two pixels that blendHalf takes.
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    // The vector form of Multiply plus the colour. The largest intermediate is 65025 + 1 + 254 =
    // 65280, which still fits an unsigned 16-bit lane.
    const auto blendHalf = [&](__m128i pixels16) {
        const __m128i product = _mm_mullo_epi16(pixels16, inverse16);
        const __m128i scaled =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
        return _mm_add_epi16(scaled, colour16);
    };
#endif
    auto* row = static_cast<std::uint8_t*>(surface.pixels) + top * surface.pitch;
    for (int y = top; y < bottom; ++y, row += surface.pitch) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(row);
        int x = left;
#if defined(__SSE2__)
        // A row of 10 pixels takes two rounds here and leaves two for the scalar loop. The loads
        // and stores are the unaligned kind because left can be any column.
        for (; x + 4 <= right; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
            const __m128i low = blendHalf(_mm_unpacklo_epi8(four, zero));
            const __m128i high = blendHalf(_mm_unpackhi_epi8(four, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < right; ++x) {
            pixels[x] = BlendPixel(pixels[x], inverse, premultiplied);
        }
    }
    return true;
}

// The source is left unchanged. The caller owns the new surface and has to free it; null means
// that it could not be created or converted.
SDL_Surface* Premultiplied(SDL_Surface& source) {
    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (result == nullptr) {
        return nullptr;
    }
    // Some surfaces, such as run-length encoded ones, have usable pixels only while locked.
    SDL_LockSurface(&source);
    const int failed =
        SDL_PremultiplyAlpha(source.w, source.h, source.format->format, source.pixels, source.pitch,
                             SDL_PIXELFORMAT_ARGB8888, result->pixels, result->pitch);
    SDL_UnlockSurface(&source);
    if (failed != 0) {
        SDL_FreeSurface(result);
        return nullptr;
    }
    return result;
}

// Draws part of a premultiplied picture at its own size, with its source corner at (x, y). The
// tint is given with straight alpha.
bool Copy(SDL_Surface& target, const SDL_Surface& picture, const SDL_Rect& source, int x, int y,
          const SDL_Rect& clip, SDL_Color tint) {
    if (target.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        picture.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    // The part of the source inside the picture, then the part of the target inside clip and surface.
    SDL_Rect from{};
    const SDL_Rect whole{0, 0, picture.w, picture.h};
    if (SDL_IntersectRect(&source, &whole, &from) != SDL_TRUE) {
        return true;
    }
    // When the source begins outside the picture, the target position moves by the part cut off. A
    // source from -10 with width 50 on a picture 32 wide becomes 0 to 32, and a target x of 100
    // becomes 110.
    x += from.x - source.x;
    y += from.y - source.y;
    const int left = std::max({x, clip.x, 0});
    const int top = std::max({y, clip.y, 0});
    const int right = std::min({x + from.w, clip.x + clip.w, target.w});
    const int bottom = std::min({y + from.h, clip.y + clip.h, target.h});
    if (right <= left || bottom <= top || tint.a == 0) {
        return true;
    }
    const std::uint32_t ta = tint.a;
    // Premultiplied: the colour channels take the tint and the alpha, the alpha takes the alpha.
    const std::uint32_t tr = Multiply(tint.r, ta);
    const std::uint32_t tg = Multiply(tint.g, ta);
    const std::uint32_t tb = Multiply(tint.b, ta);
    // An opaque white tint would multiply by 255 / 255, so that step is skipped.
    const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    // The arguments run from the highest lane down, which puts blue lowest and alpha highest, the
    // order of an unpacked ARGB pixel in memory.
    const __m128i tint16 = _mm_set_epi16(
        static_cast<short>(ta), static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb),
        static_cast<short>(ta), static_cast<short>(tr), static_cast<short>(tg), static_cast<short>(tb));
    const auto divide = [&](__m128i product) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    const auto blendHalf = [&](__m128i source16, __m128i target16) {
        if (!plain) {
            source16 = divide(_mm_mullo_epi16(source16, tint16));
        }
        // Copies the alpha of each of the two pixels over all four of its lanes, so one
        // multiplication scales the whole target pixel. This has to follow the tint, which changes
        // the alpha.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source16, 0xFF), 0xFF);
        const __m128i inverse = _mm_sub_epi16(full, alpha);
        return _mm_add_epi16(source16, divide(_mm_mullo_epi16(target16, inverse)));
    };
#endif
    // Row from.y belongs at target row y, so rows clipped away above top are skipped in the
    // picture as well.
    const auto* sourceRow =
        static_cast<const std::uint8_t*>(picture.pixels) + (from.y + top - y) * picture.pitch;
    auto* targetRow = static_cast<std::uint8_t*>(target.pixels) + top * target.pitch;
    // Lets one column number index both rows. With from.x 0 and x 110, target column 120 reads
    // texel 10.
    const int offset = from.x - x;
    for (int row = top; row < bottom; ++row, sourceRow += picture.pitch, targetRow += target.pitch) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(sourceRow) + offset;
        auto* out = reinterpret_cast<std::uint32_t*>(targetRow);
        int column = left;
#if defined(__SSE2__)
        for (; column + 4 <= right; column += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + column));
            // Four clear texels (most of a shadow picture, the outside of a corner) change nothing.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(four, 24), zero)) == 0xFFFF) {
                continue;
            }
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + column));
            const __m128i low = blendHalf(_mm_unpacklo_epi8(four, zero), _mm_unpacklo_epi8(under, zero));
            const __m128i high = blendHalf(_mm_unpackhi_epi8(four, zero), _mm_unpackhi_epi8(under, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + column), _mm_packus_epi16(low, high));
        }
#endif
        for (; column < right; ++column) {
            std::uint32_t texel = in[column];
            std::uint32_t a = texel >> 24;
            std::uint32_t r = (texel >> 16) & 0xff;
            std::uint32_t g = (texel >> 8) & 0xff;
            std::uint32_t b = texel & 0xff;
            if (!plain) {
                a = Multiply(a, ta);
                r = Multiply(r, tr);
                g = Multiply(g, tg);
                b = Multiply(b, tb);
            }
            // Tested after the tint, which can bring a faint alpha down to 0: 1 times 128 / 255
            // rounds down to nothing. A premultiplied texel then has no colour left to add either.
            if (a == 0) {
                continue;
            }
            const std::uint32_t inverse = 255 - a;
            const std::uint32_t under = out[column];
            // Adding the channels stays within 255 because a premultiplied colour is no larger
            // than its alpha, and the tint keeps it so.
            out[column] = ((Multiply(under >> 24, inverse) + a) << 24) |
                          ((Multiply((under >> 16) & 0xff, inverse) + r) << 16) |
                          ((Multiply((under >> 8) & 0xff, inverse) + g) << 8) |
                          (Multiply(under & 0xff, inverse) + b);
        }
    }
    return true;
}

}  // namespace Engine::PixelBlend
