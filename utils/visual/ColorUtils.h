#pragma once

#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace Tavlin::Utils {

// Hue, saturation and value, each 0 … 1.
struct HsvColor {
    float H = 0.0f;
    float S = 0.0f;
    float V = 0.0f;
};

// Colour helpers for text tags, HTML colour text and HSV.
class ColorUtils {
public:
    // "<color=#RRGGBB>", an inline colour tag for text labels.
    static std::string ToTag(const Engine::Color& color);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" and the same without "#"; white for empty or unreadable text.
    static Engine::Color FromHexStringOrWhite(std::string_view text);
    static Engine::Color FromColorAndAlpha(const Engine::Color& color, float alpha);
    static HsvColor ToHsv(const Engine::Color& color);
    static Engine::Color FromHsv(const HsvColor& hsv);
};

}  // namespace Tavlin::Utils
