/*
 * Splits tagged text into the characters shown and the colour runs that cover them. Parse walks
 * the text once with the open colours on a stack; a tag that changes the stack closes the current
 * run and starts the next, so runs come out in order, without overlap and never empty. Their
 * positions are byte offsets into Plain, not into the source. While parsing, an End of npos marks
 * the run still open, which can only be the last.
 */
#include "engine/render/TextMarkup.h"

#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view OpenPrefix = "<color=";
constexpr std::string_view CloseTag = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> TextMarkup::ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Allowing just 6 or 8 digits also guarantees that the loop below finds a second digit for
    // each pair.
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" becomes 255, 128, 0,
    // 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

TextMarkup TextMarkup::Parse(std::string_view text) {
    TextMarkup markup;
    markup.Plain.reserve(text.size());
    std::vector<Color> open;
    // Starts a new run wherever the colour in force changes.
    const auto colourChanges = [&] {
        const std::size_t at = markup.Plain.size();
        if (!markup.Runs.empty() && markup.Runs.back().End == std::string::npos) {
            markup.Runs.back().End = at;
            // Two tags with no text between them would leave an empty run, so it is removed.
            if (markup.Runs.back().Start == at) {
                markup.Runs.pop_back();
            }
        }
        // After a closing tag the enclosing colour resumes as a new run: red around "a", green "b"
        // and "c" gives red 0 to 1, green 1 to 2 and red 2 to 3.
        if (!open.empty()) {
            markup.Runs.push_back({at, std::string::npos, open.back()});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(OpenPrefix)) {
            const std::size_t close = rest.find('>');
            // An opening tag with no '>' or with an unreadable colour falls through and is shown
            // as ordinary text.
            if (close != std::string_view::npos) {
                if (const auto colour =
                        ParseHexColor(rest.substr(OpenPrefix.size(), close - OpenPrefix.size()))) {
                    open.push_back(*colour);
                    colourChanges();
                    i += close + 1;
                    continue;
                }
            }
        } else if (rest.starts_with(CloseTag)) {
            // A closing tag with nothing open changes no colour but is still removed from the
            // shown text.
            if (!open.empty()) {
                open.pop_back();
                colourChanges();
            }
            i += CloseTag.size();
            continue;
        }
        markup.Plain.push_back(text[i]);
        ++i;
    }
    // A colour that is never closed runs to the end of the text.
    if (!markup.Runs.empty() && markup.Runs.back().End == std::string::npos) {
        markup.Runs.back().End = markup.Plain.size();
        if (markup.Runs.back().Start == markup.Runs.back().End) {
            markup.Runs.pop_back();
        }
    }
    return markup;
}

}  // namespace Engine
