/*
 * Reads the size and view box from an SVG's root tag, then produces a copy of the source whose
 * root frames only one rectangle of the full raster. Read keeps byte offsets into the source, not
 * the tag itself, so Source must be given the same bytes that Read was given. RasterPixels tells
 * how large the full raster is, the space in which a part is measured.
 */
#include "engine/render/SvgPart.h"

#include "engine/render/SvgRootTag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// The tag with name's value replaced (the attribute is known to be there).
void Replace(std::string& tag, const std::string& name, const std::string& value) {
    const std::string key = " " + name + "=\"";
    // An absent key would make find return npos and the sum wrap; Read accepts a root only after
    // finding all three attributes rewritten here.
    const std::size_t from = tag.find(key) + key.size();
    const std::size_t to = tag.find('"', from);
    tag.replace(from, to - from, value);
}

}  // namespace

std::optional<SvgPart> SvgPart::Read(const std::vector<std::uint8_t>& source) {
    const std::optional<SvgRootTag> root = SvgRootTag::Find(source);
    if (!root || root->Text.find("preserveAspectRatio") != std::string::npos)
        return std::nullopt;
    const std::optional<float> width = SvgRootTag::Pixels(root->Attribute("width"));
    const std::optional<float> height = SvgRootTag::Pixels(root->Attribute("height"));
    const std::optional<std::string> box = root->Attribute("viewBox");
    float view[4] = {0, 0, 0, 0};
    // A view box separated by commas stops sscanf after one number, so it is refused too; the
    // sizes are divisors later and must be positive.
    if (!width || !height || !box ||
        std::sscanf(box->c_str(), "%f %f %f %f", &view[0], &view[1], &view[2], &view[3]) != 4 ||
        !(view[2] > 0.0f) || !(view[3] > 0.0f))
        return std::nullopt;
    SvgPart part;
    part._rootStart = root->Start;
    part._rootEnd = root->End;
    part._width = *width;
    part._height = *height;
    part._viewX = view[0];
    part._viewY = view[1];
    part._viewWidth = view[2];
    part._viewHeight = view[3];
    return part;
}

std::pair<int, int> SvgPart::RasterPixels(int width, int height) const {
    // As the rasteriser sizes it: one scale for both sides, each side rounded up.
    const float scale = std::min(static_cast<float>(width) / _width, static_cast<float>(height) / _height);
    // A 100 x 25 root asked for at 50 x 50 gets scale 0.5 and gives 50 x 13.
    return {static_cast<int>(std::ceil(_width * scale)), static_cast<int>(std::ceil(_height * scale))};
}

std::string SvgPart::Source(const std::vector<std::uint8_t>& source, int width, int height,
                            const RasterRect& part) const {
    const double scale = std::min(static_cast<double>(width) / _width, static_cast<double>(height) / _height);
    // The rasteriser stretches the view box over the root's size on each axis alone.
    const double unitX = static_cast<double>(_width) / _viewWidth * scale;  // raster pixels per unit
    const double unitY = static_cast<double>(_height) / _viewHeight * scale;
    std::string tag(source.begin() + static_cast<std::ptrdiff_t>(_rootStart),
                    source.begin() + static_cast<std::ptrdiff_t>(_rootEnd));
    // For a 100 x 50 root with view box 0 0 200 100 at 400 x 400, scale is 4 and unitX is 2; a
    // part at X 100, 50 wide, gets width 12.5 and a view box from 50, 25 wide.
    Replace(tag, "width", Number(part.Width / scale));
    Replace(tag, "height", Number(part.Height / scale));
    Replace(tag, "viewBox",
            Number(_viewX + part.X / unitX) + " " + Number(_viewY + part.Y / unitY) + " " +
                Number(part.Width / unitX) + " " + Number(part.Height / unitY));
    std::string out(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(_rootStart));
    out += tag;
    out.append(source.begin() + static_cast<std::ptrdiff_t>(_rootEnd), source.end());
    return out;
}

}  // namespace Engine
