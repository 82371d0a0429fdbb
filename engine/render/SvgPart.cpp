#include "engine/render/SvgPart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {

// The value of name="..." in a tag; nullopt when the tag has no such attribute.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + key.size();
    const std::size_t to = tag.find('"', from);
    if (to == std::string::npos)
        return std::nullopt;
    return tag.substr(from, to - from);
}

std::optional<float> Pixels(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    char* rest = nullptr;
    const float value = std::strtof(text->c_str(), &rest);
    if (rest == text->c_str() || !(value > 0.0f) || value > 16384.0f)
        return std::nullopt;
    const std::string unit(rest);
    return unit.empty() || unit == "px" ? std::optional<float>(value) : std::nullopt;
}

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// The tag with name's value replaced (the attribute is known to be there).
void Replace(std::string& tag, const std::string& name, const std::string& value) {
    const std::string key = " " + name + "=\"";
    const std::size_t from = tag.find(key) + key.size();
    const std::size_t to = tag.find('"', from);
    tag.replace(from, to - from, value);
}

}  // namespace

std::optional<SvgPart> SvgPart::Read(const std::vector<std::uint8_t>& source) {
    const std::size_t probe = std::min<std::size_t>(source.size(), 2048);
    const std::string head(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(probe));
    const std::size_t start = head.find("<svg");
    const std::size_t end = start == std::string::npos ? std::string::npos : head.find('>', start);
    if (end == std::string::npos)
        return std::nullopt;
    const std::string tag = head.substr(start, end - start);
    if (tag.find("preserveAspectRatio") != std::string::npos)
        return std::nullopt;
    const std::optional<float> width = Pixels(Attribute(tag, "width"));
    const std::optional<float> height = Pixels(Attribute(tag, "height"));
    const std::optional<std::string> box = Attribute(tag, "viewBox");
    float view[4] = {0, 0, 0, 0};
    if (!width || !height || !box ||
        std::sscanf(box->c_str(), "%f %f %f %f", &view[0], &view[1], &view[2], &view[3]) != 4 ||
        !(view[2] > 0.0f) || !(view[3] > 0.0f))
        return std::nullopt;
    SvgPart part;
    part._rootStart = start;
    part._rootEnd = end;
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
