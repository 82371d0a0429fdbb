#pragma once

#include "engine/render/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Inline colour tags in label texts: "<color=#RRGGBB>…</color>" and "<color=#RRGGBBAA>…</color>",
// nestable. Tags are not shown; a tag that is not well formed is shown as written; a text ends every
// colour still open; a closing tag with nothing open is dropped.
struct TextMarkup {
    // A stretch of the shown text (byte offsets) drawn in a colour of its own.
    struct ColorRun {
        std::size_t Start = 0;
        std::size_t End = 0;
        Color Tint;
    };

    // The text as shown, without tags.
    std::string Plain;
    // The coloured stretches of Plain in order, not overlapping; the rest keeps the label's colour.
    std::vector<ColorRun> Runs;

    // Whether a text may hold tags at all (cheap; texts without '<' skip parsing).
    static bool MayHaveTags(std::string_view text) {
        return text.find("<color") != std::string_view::npos ||
               text.find("</color>") != std::string_view::npos;
    }
    static TextMarkup Parse(std::string_view text);
    // The colour of "#RRGGBB" or "#RRGGBBAA", or nothing.
    static std::optional<Color> ParseHexColor(std::string_view text);
};

}  // namespace Engine
