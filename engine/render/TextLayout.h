#pragma once

#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A piece of a line drawn in one colour: its own colour from a tag, or the label's without one.
struct TextSpan {
    std::string Text;
    std::optional<Color> Tint;
};

// One laid-out line of a text, as shown (colour tags removed).
struct TextLine {
    std::string Text;
    float Width = 0.0f;
    // The line's pieces left to right when the text has colour tags; empty: all in the label's colour.
    std::vector<TextSpan> Spans;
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
    // A word wider than maxWidth is broken between characters. Colour tags (see TextMarkup) are not
    // shown and take no room; the lines carry the coloured spans.
    static TextLayout Build(std::string_view text, FontStyle style, float fontSize, float maxWidth);
    // The same into an existing layout, reusing its lines' storage: a label whose text changes every
    // frame (a counter, a percentage) lays out without allocating once its lines have grown.
    static void BuildInto(TextLayout& layout, std::string_view text, FontStyle style, float fontSize,
                          float maxWidth);
};

}  // namespace Engine
