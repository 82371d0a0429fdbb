/*
 * Breaks a text into lines and measures them with the shared FontLibrary. BuildInto strips colour
 * tags through TextMarkup, splits at line breaks, wraps paragraphs that are too wide and cuts the
 * lines into colour spans. Until addLine copies it, a line is a view into the one plain text, and
 * the spans depend on that: the line's offset is its pointer distance from the start of that text.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/TextMarkup.h"

#include <algorithm>

namespace Engine {
namespace {

// Only the end is cut, so the line's start, from which its span offsets are computed, does not
// move.
std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Cuts a line (bytes [start, start + length) of the shown text) into spans of one colour each.
std::vector<TextSpan> SpansOf(const TextMarkup& markup, std::size_t start, std::size_t length) {
    // Needs runs in text order without overlap, as TextMarkup::Parse produces them, because the
    // position only moves forward. For "abcdef" with a red run over bytes 2 to 4 the spans are
    // "ab" untinted, "cd" red and "ef" untinted.
    std::vector<TextSpan> spans;
    const std::size_t end = start + length;
    std::size_t at = start;
    const auto add = [&](std::size_t to, std::optional<Color> tint) {
        // Empty pieces are skipped, for example when a run begins exactly at the line's start.
        if (to > at) {
            spans.push_back({markup.Plain.substr(at, to - at), tint});
            at = to;
        }
    };
    for (const TextMarkup::ColorRun& run : markup.Runs) {
        if (run.End <= at || run.Start >= end) {
            continue;
        }
        add(std::max(run.Start, at), std::nullopt);
        add(std::min(run.End, end), run.Tint);
    }
    add(end, std::nullopt);
    return spans;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view source, FontStyle style, float fontSize, float maxWidth) {
    TextLayout layout;
    BuildInto(layout, source, style, fontSize, maxWidth);
    return layout;
}

void TextLayout::BuildInto(TextLayout& layout, std::string_view source, FontStyle style, float fontSize,
                           float maxWidth) {
    FontLibrary& fonts = FontLibrary::Shared();
    // Counts the lines filled so far; lines already in the layout are overwritten before new ones
    // are added.
    std::size_t used = 0;
    layout.Width = 0.0f;
    layout.Style = style;
    layout.FontSize = fontSize;
    layout.LineHeight = fonts.LineHeight(style, fontSize);

    // Tags are taken out first, so that wrapping measures only what is shown.
    std::optional<TextMarkup> markup;
    if (TextMarkup::MayHaveTags(source)) {
        markup = TextMarkup::Parse(source);
    }
    // Without tags this views the caller's text directly, with no copy. The source must not point
    // into this layout's own lines, since they are overwritten while it is still being read.
    const std::string_view text = markup ? std::string_view(markup->Plain) : source;
    const auto addLine = [&](std::string_view line) {
        line = TrimRight(line);
        if (used == layout.Lines.size()) {
            layout.Lines.emplace_back();
        }
        TextLine& laidOut = layout.Lines[used++];
        laidOut.Text.assign(line);
        laidOut.Width = fonts.MeasureWidth(line, style, fontSize);
        if (markup && !markup->Runs.empty()) {
            laidOut.Spans =
                SpansOf(*markup, static_cast<std::size_t>(line.data() - text.data()), line.size());
        } else {
            laidOut.Spans.clear();
        }
    };

    std::size_t paragraphStart = 0;
    // The "<=" lets an empty text produce one empty line and "a\n" produce two, so Height covers
    // at least one line.
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) {
            paragraphEnd = text.size();
        }
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        if (maxWidth <= 0.0f || fonts.MeasureWidth(paragraph, style, fontSize) <= maxWidth) {
            addLine(paragraph);
        } else {
            // Greedy word wrap: extend the line word by word while it still fits.
            std::string_view rest = paragraph;
            while (!rest.empty()) {
                std::size_t lineEnd = 0;
                std::size_t cursor = 0;
                while (cursor < rest.size()) {
                    std::size_t next = rest.find(' ', cursor);
                    if (next == std::string_view::npos) {
                        next = rest.size();
                    }
                    // Measures the whole candidate line rather than adding up words. If five equal
                    // characters fit, "aa bb cc" accepts "aa" and "aa bb", then stops; lineEnd is
                    // 5 and "cc" is left for the next line.
                    if (fonts.MeasureWidth(TrimRight(rest.substr(0, next)), style, fontSize) > maxWidth) {
                        break;
                    }
                    lineEnd = next;
                    cursor = next + 1;
                }
                if (lineEnd == 0) {
                    // Not even one word fits: break the word itself.
                    lineEnd = fonts.FitBytes(rest, style, fontSize, maxWidth);
                }
                addLine(rest.substr(0, lineEnd));
                rest.remove_prefix(lineEnd);
                // Spaces at a wrap are dropped, so the next line starts with a word; spaces that
                // open a paragraph are kept.
                while (!rest.empty() && rest.front() == ' ') {
                    rest.remove_prefix(1);
                }
            }
        }
        paragraphStart = paragraphEnd + 1;
    }
    // Cuts off lines left over from a longer earlier text, which would otherwise count in Width
    // and Height.
    layout.Lines.resize(used);
    for (const TextLine& line : layout.Lines) {
        layout.Width = std::max(layout.Width, line.Width);
    }
    layout.Height = layout.LineHeight * static_cast<float>(layout.Lines.size());
}

}  // namespace Engine
