/*
 * Locates a regular and a bold font file once, in the constructor, and then opens fonts on demand
 * through a small cache keyed by face and pixel size. Measuring goes through that cache: a
 * fractional size is rounded to whole pixels for the font and the result is scaled back. When no
 * font can be had, widths and heights come from fixed proportions of the size, so layout still
 * gets numbers. The cache has no lock, so calls must not overlap.
 */
#include "engine/render/FontLibrary.h"

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Returns the first candidate that is a regular file, so the order of the list is the order of
// preference. An empty path means none was found.
std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& candidates) {
    std::error_code error;
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// Any TrueType file below the system font folders, preferring sans faces; the last resort.
std::filesystem::path AnySystemFont() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().extension() == ".ttf") {
                found.push_back(it->path());
            }
        }
    }
    // Sorted so that the same installed fonts lead to the same choice, whatever order the
    // directories return.
    std::sort(found.begin(), found.end());
    auto sans = std::find_if(found.begin(), found.end(), [](const auto& path) {
        return path.filename().string().find("Sans") != std::string::npos;
    });
    if (sans != found.end()) {
        return *sans;
    }
    return found.empty() ? std::filesystem::path{} : found.front();
}

// Builds the search order for one file name: the folder from the environment, then the game's own
// Fonts folder, then the usual system folders. Existence is not checked here.
std::vector<std::filesystem::path> Candidates(const char* file) {
    std::vector<std::filesystem::path> list;
    if (const char* dir = std::getenv("TAVLIN_FONT_DIR")) {
        list.emplace_back(std::filesystem::path(dir) / file);
    }
    list.emplace_back(ResourceStore::Root() / "Fonts" / file);
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/truetype", "/usr/local/share/fonts"}) {
        list.emplace_back(std::filesystem::path(dir) / file);
    }
    return list;
}

// Opened fonts kept at most (each size is a separate font). An open face with its shaping tables
// and glyph cache takes about 100 KB, so this bounds the fonts to about 1.5 MB; the least recently
// used goes first.
constexpr std::size_t MaxOpenFonts = 16;

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    _regular = FirstExisting(Candidates("DejaVuSans.ttf"));
    if (_regular.empty()) {
        _regular = AnySystemFont();
    }
    _bold = FirstExisting(Candidates("DejaVuSans-Bold.ttf"));
    if (_bold.empty()) {
        // Without a bold file, bold text uses the regular face. Both paths are then equal, but the
        // cache still keeps separate entries for the two styles.
        _bold = _regular;
    }
    if (_regular.empty()) {
        LogSink::Write(LogKind::Warning,
                       "No TrueType font found; text will not be drawn (install fonts-dejavu-core)");
        return;
    }
    _ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ttfReady) {
        LogSink::Write(LogKind::Warning, std::string("SDL_ttf failed to start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit because closing one needs SDL_ttf still running. Entries
    // may hold null, left by a file that failed to open.
    for (auto& [key, open] : _fonts) {
        if (open.Font != nullptr) {
            TTF_CloseFont(open.Font);
        }
    }
    _fonts.clear();
    if (_ttfReady) {
        TTF_Quit();
    }
}

const std::filesystem::path& FontLibrary::FontFile(FontStyle style) const {
    return style == FontStyle::Bold ? _bold : _regular;
}

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    if (!_ttfReady) {
        return nullptr;
    }
    // Clamping comes before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(style, pixelSize);
    // A counter serves as the clock: each request takes the next number, and the entry with the
    // lowest number is the least recently used.
    ++_uses;
    if (auto found = _fonts.find(key); found != _fonts.end()) {
        found->second.LastUse = _uses;
        return found->second.Font;
    }
    if (_fonts.size() >= MaxOpenFonts) {
        // Callers use a font only within one call, so any may be closed; it reopens when asked again.
        const auto oldest = std::min_element(_fonts.begin(), _fonts.end(), [](const auto& a, const auto& b) {
            return a.second.LastUse < b.second.LastUse;
        });
        if (oldest->second.Font != nullptr) {
            TTF_CloseFont(oldest->second.Font);
        }
        _fonts.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(FontFile(style).c_str(), pixelSize);
    if (font == nullptr) {
        LogSink::Write(LogKind::Warning, "Font could not be opened: " + FontFile(style).string());
    }
    // A failed opening is stored as null too, so the same face and size is neither retried nor
    // logged again until its entry is evicted.
    _fonts.emplace(key, OpenFont{font, _uses});
    return font;
}

float FontLibrary::MeasureWidth(std::string_view text, FontStyle style, float size) {
    if (text.empty()) {
        return 0.0f;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Get(style, pixelSize);
    const float scale = size / static_cast<float>(pixelSize);
    if (font == nullptr) {
        // The estimate counts bytes: 10 bytes at size 20 give about 110.
        return static_cast<float>(text.size()) * size * 0.55f;
    }
    int width = 0;
    int height = 0;
    // A string_view need not end in a null character, which SDL_ttf requires, so the text is
    // copied.
    TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
    return static_cast<float>(width) * scale;
}

float FontLibrary::LineHeight(FontStyle style, float size) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Get(style, pixelSize);
    if (font == nullptr) {
        return size * 1.17f;
    }
    return static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(pixelSize);
}

std::size_t FontLibrary::FitBytes(std::string_view text, FontStyle style, float size, float width) {
    if (text.empty()) {
        return 0;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Get(style, pixelSize);
    // Length in bytes of the first UTF-8 character. Continuation bytes have the top bits 10, so
    // the loop runs while it sees them: a two-byte letter gives 2.
    const auto firstCharLength = [&] {
        std::size_t length = 1;
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            ++length;
        }
        return length;
    };
    std::size_t fit = 0;
    if (font == nullptr) {
        // Uses the same 0.55 proportion as MeasureWidth: a width of 60 at size 20 is 60 / 11, so 5
        // bytes. The cap at the text length comes before the cast, which keeps a huge width within
        // range.
        const float characters = width / (size * 0.55f);
        fit = characters > 0.0f
                  ? static_cast<std::size_t>(std::min(characters, static_cast<float>(text.size())))
                  : 0;
    } else {
        // The inverse of the scale in MeasureWidth, since here a width is turned into font pixels:
        // 100 at size 13.4 becomes about 97 at size 13.
        const float scale = static_cast<float>(pixelSize) / size;
        int extent = 0;
        int count = 0;
        const std::string copy(text);
        // A width that is not a number or beyond any screen measures as none or as the whole line.
        const float limit = width * scale > 0.0f ? std::min(width * scale, 1e8f) : 0.0f;
        TTF_MeasureUTF8(font, copy.c_str(), static_cast<int>(limit), &extent, &count);
        // count is in characters; walk that many UTF-8 characters.
        std::size_t bytes = 0;
        // For a count of 2 in a text of a one-byte letter followed by a two-byte letter, the walk
        // ends at byte 3.
        for (int c = 0; c < count && bytes < text.size(); ++c) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
                ++bytes;
            }
        }
        fit = bytes;
    }
    fit = std::min(fit, text.size());
    // Returning at least one character lets a caller that breaks lines move forward even when the
    // width is too small for anything.
    return fit == 0 ? firstCharLength() : fit;
}

}  // namespace Engine
