/*
 * Finds the root tag by plain text search and reads attribute values and pixel lengths from it,
 * giving nullopt for whatever it cannot read.
 */
#include "engine/render/SvgRootTag.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

std::optional<SvgRootTag> SvgRootTag::Find(const std::vector<std::uint8_t>& source) {
    const std::size_t probe = std::min<std::size_t>(source.size(), 2048);
    const std::string head(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(probe));
    const std::size_t start = head.find("<svg");
    const std::size_t end = start == std::string::npos ? std::string::npos : head.find('>', start);
    if (end == std::string::npos)
        return std::nullopt;
    return SvgRootTag{start, end, head.substr(start, end - start)};
}

std::optional<std::string> SvgRootTag::Attribute(const std::string& name) const {
    // The leading space keeps "width" from matching inside "stroke-width"; it also means that an
    // attribute after a line break, or in single quotes, counts as absent.
    const std::string key = " " + name + "=\"";
    const std::size_t at = Text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t from = at + key.size();
    const std::size_t to = Text.find('"', from);
    if (to == std::string::npos)
        return std::nullopt;
    return Text.substr(from, to - from);
}

std::optional<float> SvgRootTag::Pixels(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    char* rest = nullptr;
    const float value = std::strtof(text->c_str(), &rest);
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (rest == text->c_str() || !(value > 0.0f) || value > 16384.0f)
        return std::nullopt;
    const std::string unit(rest);
    // "24" and "24px" both give 24, while "50%" and "24 px" give nullopt.
    return unit.empty() || unit == "px" ? std::optional<float>(value) : std::nullopt;
}

}  // namespace Engine
