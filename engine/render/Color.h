#pragma once

#include <cstdint>

namespace Engine {

// A colour with straight (not premultiplied) alpha, each channel in 0..1.
struct Color {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    // Builds a colour from 8-bit channels, as written in art tools.
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Builds an opaque colour from 0xRRGGBB.
    static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1.0f) {
        return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                     alpha};
    }
    // The same colour with its alpha multiplied by a factor (alpha groups fade this way).
    constexpr Color WithAlphaScaled(float factor) const { return Color{R, G, B, A * factor}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& other) const {
        return Color{R * other.R, G * other.G, B * other.B, A * other.A};
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Converts one channel to 8 bits, clamping to the valid range.
constexpr std::uint8_t ToByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

}  // namespace Engine
