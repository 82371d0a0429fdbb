#pragma once

#include "engine/render/FontLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// One laid-out line of a text.
struct TextLine {
    std::string Text;
    float Width = 0.0f;
};

// A text broken into lines at word boundaries to fit a width. Sizes are in the units of the font
// size (canvas units for UI labels); the renderer scales them to pixels when drawing.
struct TextLayout {
    std::vector<TextLine> Lines;
    FontStyle Style = FontStyle::Regular;
    float FontSize = 0.0f;
    float LineHeight = 0.0f;
    // Width of the widest line and height of all lines.
    float Width = 0.0f;
    float Height = 0.0f;

    // Lays out UTF-8 text. maxWidth <= 0 keeps every paragraph on one line; explicit '\n' always breaks.
    // A word wider than maxWidth is broken between characters.
    static TextLayout Build(std::string_view text, FontStyle style, float fontSize, float maxWidth);
};

}  // namespace Engine
