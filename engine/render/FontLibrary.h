#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

namespace Engine {

// The two faces the game uses.
enum class FontStyle { Regular, Bold };

// Finds the game's TrueType fonts (DejaVu Sans from fonts-dejavu-core) at run time and keeps one
// opened font per face and pixel size. Without any font file, measuring falls back to an estimate
// and text draws nothing (logged once).
class FontLibrary {
public:
    // The process-wide library (fonts are shared, immutable resources).
    static FontLibrary& Shared();

    // The opened font for a face at a pixel size (clamped to 1..512), or nullptr without fonts. Valid
    // until the next call: the library closes fonts when too many sizes are open.
    TTF_Font* Get(FontStyle style, int pixelSize);
    // Width of one line of UTF-8 text at a size, in the same units as the size.
    float MeasureWidth(std::string_view text, FontStyle style, float size);
    // Distance between two baselines at a size.
    float LineHeight(FontStyle style, float size);
    // How many bytes of a line fit into a width (at least one whole character when the text is not empty).
    std::size_t FitBytes(std::string_view text, FontStyle style, float size, float width);
    // The file behind a face; empty when none was found.
    const std::filesystem::path& FontFile(FontStyle style) const;
    bool HasFonts() const { return !_regular.empty(); }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

private:
    FontLibrary();

    std::filesystem::path _regular;
    std::filesystem::path _bold;
    bool _ttfReady = false;
    struct OpenFont {
        TTF_Font* Font = nullptr;  // owned; closed when dropped
        std::uint64_t LastUse = 0;
    };
    std::map<std::pair<FontStyle, int>, OpenFont> _fonts;
    std::uint64_t _uses = 0;
};

}  // namespace Engine
