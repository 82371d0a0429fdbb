#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The root <svg ...> tag among an SVG file's first bytes, read as text: enough to learn the sizes it
// declares without parsing (or rasterising) the picture.
struct SvgRootTag {
    std::size_t Start = 0;  // from its '<' up to (not including) its '>'
    std::size_t End = 0;
    std::string Text;

    // The root tag, when the file's first 2 KB hold a whole one.
    static std::optional<SvgRootTag> Find(const std::vector<std::uint8_t>& source);
    // The value of name="..."; nullopt when the tag has no such attribute.
    std::optional<std::string> Attribute(const std::string& name) const;
    // A length in plain numbers or pixels (other units would need the rasteriser's conversions), within
    // what a raster can be; nullopt otherwise.
    static std::optional<float> Pixels(const std::optional<std::string>& text);
};

}  // namespace Engine
