/*
 * Converts colours to and from text and HSV without keeping state. Parsing collects the hex digits
 * first and lets their count choose the layout, so one bad character turns the whole result white.
 * The HSV pair splits the hue circle into six sectors: ToHsv adds a sector offset and divides by
 * 6, FromHsv multiplies by 6 and picks the sector back.
 */
#include "utils/visual/ColorUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace Tavlin::Utils {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // The unsigned cast matters: std::tolower is undefined for negative char values other than
    // EOF.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return std::nullopt;
}

}  // namespace

std::string ColorUtils::ToTag(const Engine::Color& color) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X>", Engine::ToByte(color.R),
                  Engine::ToByte(color.G), Engine::ToByte(color.B));
    return buffer;
}

Engine::Color ColorUtils::FromHexStringOrWhite(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    std::vector<int> digits;
    for (char c : text) {
        const auto digit = HexDigit(c);
        if (!digit)
            return Engine::Color::White();
        digits.push_back(*digit);
    }
    // Two digits make a byte: 80 gives 128 / 255 ≈ 0.502.
    const auto pair = [&](std::size_t i) { return (digits[i] * 16 + digits[i + 1]) / 255.0f; };
    // One digit stands for itself doubled: 8 × 17 = 136 = 0x88.
    const auto single = [&](std::size_t i) { return (digits[i] * 17) / 255.0f; };
    switch (digits.size()) {
        case 3:
            return {single(0), single(1), single(2), 1.0f};
        case 4:
            return {single(0), single(1), single(2), single(3)};
        case 6:
            return {pair(0), pair(2), pair(4), 1.0f};
        case 8:
            return {pair(0), pair(2), pair(4), pair(6)};
        default:
            return Engine::Color::White();
    }
}

Engine::Color ColorUtils::FromColorAndAlpha(const Engine::Color& color, float alpha) {
    return {color.R, color.G, color.B, alpha};
}

HsvColor ColorUtils::ToHsv(const Engine::Color& color) {
    const float max = std::max({color.R, color.G, color.B});
    const float min = std::min({color.R, color.G, color.B});
    const float delta = max - min;
    // Black has max 0 and gets saturation 0 instead of a division by zero.
    HsvColor hsv{0.0f, max > 0.0f ? delta / max : 0.0f, max};
    // Greys have no hue; leaving here also avoids dividing by a zero delta.
    if (delta <= 0.0f)
        return hsv;
    float hue = 0.0f;
    // The 6 keeps the hue from going negative: red 1, green 0, blue 0.5 gives −0.5 + 6 = 5.5, then
    // H ≈ 0.917.
    if (max == color.R)
        hue = (color.G - color.B) / delta + (color.G < color.B ? 6.0f : 0.0f);
    else if (max == color.G)
        hue = (color.B - color.R) / delta + 2.0f;
    else
        hue = (color.R - color.G) / delta + 4.0f;
    hsv.H = hue / 6.0f;
    return hsv;
}

Engine::Color ColorUtils::FromHsv(const HsvColor& hsv) {
    // Hue wraps, so 1.25 acts as 0.25.
    const float h = (hsv.H - std::floor(hsv.H)) * 6.0f;
    const float s = std::clamp(hsv.S, 0.0f, 1.0f);
    const float v = std::clamp(hsv.V, 0.0f, 1.0f);
    // A tiny negative hue can round up to exactly 6 above; the remainder sends it to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace Tavlin::Utils
