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
    const std::uint32_t product = a * b;
    return (product + 1 + (product >> 8)) >> 8;
}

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
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, surface.w);
    const int bottom = std::min(rect.y + rect.h, surface.h);
    if (right <= left || bottom <= top) {
        return true;
    }
    const std::uint32_t alpha = color.a;
    const std::uint32_t inverse = 255 - alpha;
    const std::uint32_t premultiplied = (alpha << 24) | (Multiply(color.r, alpha) << 16) |
                                        (Multiply(color.g, alpha) << 8) | Multiply(color.b, alpha);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i inverse16 = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    const auto blendHalf = [&](__m128i pixels16) {
        const __m128i product = _mm_mullo_epi16(pixels16, inverse16);
        const __m128i scaled = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
        return _mm_add_epi16(scaled, colour16);
    };
#endif
    auto* row = static_cast<std::uint8_t*>(surface.pixels) + top * surface.pitch;
    for (int y = top; y < bottom; ++y, row += surface.pitch) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(row);
        int x = left;
#if defined(__SSE2__)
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

}  // namespace Engine::PixelBlend
