/*
 * Follows colour tags through three stages: parsing a string into plain text and coloured runs,
 * laying the runs out as spans on each line, and drawing them to pixels that are read back. The
 * layout and drawing tests give the tagged string straight to TextLayout::Build. They compare the
 * result with the same words untagged, so no font's widths are written down here.
 */
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr Color Red = Color::FromHex(0xff0000);
constexpr Color Green = Color::FromHex(0x00ff00);

TEST(TextMarkup, TagsAreTakenOutAndTheirStretchesColoured) {
    struct Case {
        const char* Text;
        const char* Plain;
        // Start and end offsets count in Plain, not in Text, and the end is exclusive. In "a b c d
        // e" the green run 2 to 4 is "b ", the red 4 to 5 is "c" and the green 5 to 7 is " d": an
        // inner tag splits the outer run, so runs do not overlap.
        std::vector<std::pair<std::size_t, std::size_t>> Runs;
    };
    const Case cases[] = {
        {"plain text", "plain text", {}},
        {"<color=#FF0000>red</color> rest", "red rest", {{0, 3}}},
        {"a <color=#00ff00>b <color=#FF0000>c</color> d</color> e", "a b c d e", {{2, 4}, {4, 5}, {5, 7}}},
        {"<color=#00FF0080>half", "half", {{0, 4}}},   // open to the end
        {"x</color>y", "xy", {}},                      // nothing open: the stray closing tag is dropped
        {"<color=red>x</color>", "<color=red>x", {}},  // not a colour tag: shown as written
        {"<color=#12345>x", "<color=#12345>x", {}},
        {"<color=#FF0000>", "", {}},
        {"1 < 2 <color", "1 < 2 <color", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TextMarkup markup = TextMarkup::Parse(c.Text);
        EXPECT_EQ(markup.Plain, c.Plain);
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (const TextMarkup::ColorRun& run : markup.Runs) {
            runs.emplace_back(run.Start, run.End);
        }
        EXPECT_EQ(runs, c.Runs);
    }
    const TextMarkup nested = TextMarkup::Parse("a <color=#00ff00>b <color=#FF0000>c</color> d</color> e");
    // An ASSERT, since the lines below index the runs and must not be reached with fewer.
    ASSERT_EQ(nested.Runs.size(), 3u);
    EXPECT_EQ(nested.Runs[0].Tint, Green);
    EXPECT_EQ(nested.Runs[1].Tint, Red);
    EXPECT_EQ(nested.Runs[2].Tint, Green) << "the outer colour comes back after the inner tag closes";
    // The fourth pair of digits is the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(TextMarkup::Parse("<color=#00FF0080>x").Runs[0].Tint.A, 128 / 255.0f, 1e-6f);
}

TEST(TextMarkup, LayoutMeasuresOnlyTheShownTextAndSplitsSpansAcrossLines) {
    // The last argument is the width to wrap at; with 0 the text stays on one line.
    const TextLayout plain = TextLayout::Build("Coins: 1200 needed", FontStyle::Regular, 30, 0);
    const TextLayout tagged =
        TextLayout::Build("Coins: <color=#FF0000>1200</color> needed", FontStyle::Regular, 30, 0);
    ASSERT_EQ(tagged.Lines.size(), 1u);
    EXPECT_EQ(tagged.Lines[0].Text, "Coins: 1200 needed");
    EXPECT_FLOAT_EQ(tagged.Width, plain.Width);
    ASSERT_EQ(tagged.Lines[0].Spans.size(), 3u);
    EXPECT_EQ(tagged.Lines[0].Spans[0].Text, "Coins: ");
    // A span without a tint takes the colour given to DrawText, which is how the untagged letters
    // in the drawing test come out white.
    EXPECT_FALSE(tagged.Lines[0].Spans[0].Tint.has_value());
    EXPECT_EQ(tagged.Lines[0].Spans[1].Text, "1200");
    EXPECT_EQ(tagged.Lines[0].Spans[1].Tint, Red);
    // An untagged line has no spans at all, not one span over the whole line, so whoever reads a
    // line must fall back to its Text.
    EXPECT_TRUE(plain.Lines[0].Spans.empty()) << "untagged text stays one piece";

    // Wrapped where the untagged text wraps, the colour running on into the next line.
    const float narrow = plain.Width * 0.6f;
    // 60 percent of the full width holds "Coins: 1200" but not "needed" as well, so the break
    // falls inside the coloured run.
    const TextLayout wrappedPlain = TextLayout::Build("Coins: 1200 needed", FontStyle::Regular, 30, narrow);
    const TextLayout wrapped =
        TextLayout::Build("Coins: <color=#FF0000>1200 needed</color>", FontStyle::Regular, 30, narrow);
    ASSERT_EQ(wrapped.Lines.size(), wrappedPlain.Lines.size());
    ASSERT_EQ(wrapped.Lines.size(), 2u);
    EXPECT_EQ(wrapped.Lines[0].Text, wrappedPlain.Lines[0].Text);
    EXPECT_EQ(wrapped.Lines[1].Text, "needed");
    ASSERT_EQ(wrapped.Lines[1].Spans.size(), 1u);
    EXPECT_EQ(wrapped.Lines[1].Spans[0].Tint, Red);
}

TEST(TextMarkup, ColouredPartsDrawInTheirColourAndTagsAreNotDrawn) {
    OffscreenRenderer renderer(PixelSize{400, 80});
    ASSERT_TRUE(renderer.IsReady());
    const auto draw = [&](const char* text) {
        // Clearing to black keeps the ink of an earlier draw out of the next scan.
        renderer.BeginFrame(Color::Black());
        const TextLayout layout = TextLayout::Build(text, FontStyle::Bold, 40, 0);
        renderer.DrawText(layout, {0, 0, 400, 80}, 1.0f, Color::White(), HorizontalAlignment::Left,
                          VerticalAlignment::Middle);
        renderer.EndFrame();
    };
    // Columns with ink, and whether any ink is red-only or white.
    struct Ink {
        // Stays -1 when nothing was drawn.
        int Right = -1;
        int RedPixels = 0;
        int WhitePixels = 0;
    };
    const auto scan = [&] {
        Ink ink;
        for (int x = 0; x < 400; ++x) {
            for (int y = 0; y < 80; ++y) {
                const Color c = renderer.PixelAt(x, y);
                // Red and white ink both have a high red channel while the black ground has none,
                // so this one test finds either and skips faint edge pixels.
                if (c.R > 0.5f) {
                    // Columns are visited left to right, so the last one written is the rightmost
                    // with ink.
                    ink.Right = x;
                    ink.RedPixels += c.G < 0.2f && c.B < 0.2f ? 1 : 0;
                    ink.WhitePixels += c.G > 0.8f && c.B > 0.8f ? 1 : 0;
                }
            }
        }
        return ink;
    };
    draw("<color=#FF0000>MMM</color>");
    const Ink tagged = scan();
    draw("MMM");
    const Ink plain = scan();
    EXPECT_GT(tagged.RedPixels, 50);
    // Tag characters drawn by mistake would lie outside the coloured run and so show up as white.
    EXPECT_EQ(tagged.WhitePixels, 0) << "no part of the tag is drawn";
    EXPECT_NEAR(tagged.Right, plain.Right, 2) << "the tagged text takes the room of its shown text";
    EXPECT_EQ(plain.RedPixels, 0);

    // Both colours must come out of a single draw, with the tint ending where its span does.
    draw("MM<color=#FF0000>MM</color>MM");
    const Ink mixed = scan();
    EXPECT_GT(mixed.RedPixels, 50);
    EXPECT_GT(mixed.WhitePixels, 50);
}

}  // namespace
}  // namespace Engine
