// A large sprite that shows only in part is rasterised in part: the part's pixels are those of the whole
// raster, the part reaches only a margin past what shows, and a pan within the margin needs no new one.
#include "engine/render/Sprite.h"
#include "engine/render/SpritePart.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Like the laboratory's bays: a root whose aspect is not quite its view box's, a gradient, and shapes
// reaching across any part.
const std::string Bay =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="43" height="64" viewBox="768 0 256 384">
<defs><linearGradient id="Sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0f1a30"/><stop offset="1" stop-color="#3d5a8a"/></linearGradient></defs>
<rect x="768" y="0" width="256" height="384" fill="url(#Sky)"/>
<circle cx="900" cy="150" r="70" fill="#e0a040" stroke="#203040" stroke-width="6"/>
<path d="M770 380 L1020 200 L1020 384 Z" fill="#55aa77" fill-opacity="0.7"/>
</svg>)svg";

std::shared_ptr<Sprite> BaySprite() {
    return Sprite::FromBytes("Bay", std::vector<std::uint8_t>(Bay.begin(), Bay.end()));
}

struct Difference {
    int Largest = 0;
    double ShareOverOne = 0;  // of the channels that differ by more than 1
};

Difference Compare(SDL_Surface& whole, SDL_Surface& part, const RasterRect& at) {
    Difference difference;
    long long overOne = 0;
    for (int y = 0; y < at.Height; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(whole.pixels) + (at.Y + y) * whole.pitch + at.X * 4;
        const auto* b = static_cast<const std::uint8_t*>(part.pixels) + y * part.pitch;
        for (int i = 0; i < at.Width * 4; ++i) {
            const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
            difference.Largest = std::max(difference.Largest, d);
            overOne += d > 1 ? 1 : 0;
        }
    }
    difference.ShareOverOne = static_cast<double>(overOne) / (4.0 * static_cast<double>(at.Area()));
    return difference;
}

TEST(SpritePart, APartRasterisedAloneHasTheWholeRastersPixels) {
    const auto sprite = BaySprite();
    ASSERT_TRUE(sprite && sprite->HasRasterParts());
    struct Case {
        int Width;
        int Height;
        RasterRect Part;
    };
    const Case cases[] = {
        {1120, 1664, {96, 224, 928, 1440}},  // a zoomed bay, cut on every side
        {1120, 1664, {0, 0, 1118, 1664}},    // all of it
        {602, 896, {416, 0, 186, 896}},      // a sliver at the screen's edge
        {602, 896, {0, 300, 602, 117}},      // a band
        {300, 450, {17, 33, 101, 77}},       // odd sizes and places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " part at " +
                     std::to_string(c.Part.X) + "," + std::to_string(c.Part.Y));
        SDL_Surface* whole = sprite->SurfaceFor(c.Width, c.Height);
        ASSERT_NE(whole, nullptr);
        const auto [width, height] = sprite->RasterPixels(c.Width, c.Height);
        EXPECT_EQ(width, whole->w);
        EXPECT_EQ(height, whole->h);
        ASSERT_LE(c.Part.X + c.Part.Width, whole->w);
        ASSERT_LE(c.Part.Y + c.Part.Height, whole->h);
        const SurfacePtr part = sprite->RasterPart(c.Width, c.Height, c.Part);
        ASSERT_TRUE(part);
        ASSERT_GE(part->w, c.Part.Width);
        ASSERT_GE(part->h, c.Part.Height);
        EXPECT_LE(part->w, c.Part.Width + 1) << "at most a pixel of rounding";
        EXPECT_LE(part->h, c.Part.Height + 1);
        // Rounding at the edges of shapes only: a few levels, in a few pixels. (A long slanted edge
        // entering a part from above can land a fraction of a pixel off: the rasteriser steps edges
        // down from their top; these shapes have none such.)
        const Difference difference = Compare(*whole, *part, c.Part);
        EXPECT_LE(difference.Largest, 8);
        EXPECT_LE(difference.ShareOverOne, 0.001);
    }
}

TEST(SpritePart, APartReachesAMarginPastWhatShowsAndNoFurther) {
    const ScreenRect screen{0, 0, 720, 1280};
    const int margin = 80;
    // A bay zoomed past the screen on every side, drawn 1:1.
    const ScreenRect zoomed{-199, -192, 1118, 1664};
    const RasterRect shown = SpritePart::Shown(1118, 1664, zoomed, zoomed.Intersect(screen));
    EXPECT_EQ(shown, (RasterRect{198, 191, 722, 1282})) << "the screen's pixels and one more each side";
    const auto part = SpritePart::ToMake(1118, 1664, shown, margin);
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->Contains(shown));
    EXPECT_GE(shown.X - part->X, margin);
    EXPECT_LE(shown.X - part->X, margin + SpritePart::Grid);
    EXPECT_LE(part->X + part->Width - (shown.X + shown.Width), margin + SpritePart::Grid);
    EXPECT_LE(part->Area() * 4, 1118ll * 1664 * 3) << "well under the whole";

    // Pans within the margin draw from the same part; one past it needs another.
    for (const float pan : {-80.0f, -40.0f, 40.0f, 79.0f}) {
        const ScreenRect moved{zoomed.X + pan, zoomed.Y, zoomed.Width, zoomed.Height};
        EXPECT_TRUE(part->Contains(SpritePart::Shown(1118, 1664, moved, moved.Intersect(screen)))) << pan;
    }
    const ScreenRect far{zoomed.X + margin + SpritePart::Grid + 2, zoomed.Y, zoomed.Width, zoomed.Height};
    EXPECT_FALSE(part->Contains(SpritePart::Shown(1118, 1664, far, far.Intersect(screen))));

    // A sliver of a bay at the screen's edge.
    const ScreenRect edge{600, 200, 602, 896};
    const auto sliver =
        SpritePart::ToMake(602, 896, SpritePart::Shown(602, 896, edge, edge.Intersect(screen)), margin);
    ASSERT_TRUE(sliver);
    EXPECT_EQ(sliver->X, 0);
    EXPECT_LE(sliver->Width, 120 + 1 + margin + SpritePart::Grid);

    // Small rasters, and parts that would be most of the raster, are made whole.
    EXPECT_FALSE(SpritePart::ToMake(400, 400, RasterRect{0, 0, 100, 100}, margin));
    EXPECT_FALSE(SpritePart::ToMake(1118, 1664, RasterRect{40, 40, 1000, 1500}, margin));
}

TEST(SpritePart, OnlyPlainRootsArePartedAndOthersDrawWhole) {
    const auto parted = [](const std::string& root) {
        const std::string svg = root + "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></svg>";
        return SvgPart::Read(std::vector<std::uint8_t>(svg.begin(), svg.end())).has_value();
    };
    EXPECT_TRUE(
        parted(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 256 256">)"));
    EXPECT_TRUE(parted(R"(<svg width="64px" height="64px" viewBox="0 0 256 256">)"));
    EXPECT_FALSE(parted(R"(<svg width="64" height="64">)")) << "no view box";
    EXPECT_FALSE(parted(R"(<svg viewBox="0 0 256 256">)")) << "no size";
    EXPECT_FALSE(parted(R"(<svg width="2cm" height="2cm" viewBox="0 0 256 256">)")) << "other units";
    EXPECT_FALSE(parted(R"(<svg width="64" height="64" viewBox="0 0 256 256" preserveAspectRatio="none">)"));
    EXPECT_FALSE(parted(R"(<svg width="64" height="64" viewBox="0 0 0 256">)"));
}

}  // namespace
}  // namespace Engine
