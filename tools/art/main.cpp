// tavlin_contact_sheet [--assets <folder>] [--atlas <resource folder>] [--filter <text>] [--columns N]
// [--cell PX] <out.png> Draws every sprite of the game's atlas with its name onto one PNG.
#include "engine/base/ResourceStore.h"
#include "engine/render/SpriteAtlas.h"
#include "tools/art/sheet/ContactSheet.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Returns the exit code, so callers can return its result directly. Code 2 means a bad command
// line, code 1 that the work itself failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: tavlin_contact_sheet [--assets <folder>] [--atlas <resource folder>] [--filter "
                 "<text>] [--columns N] "
                 "[--cell PX] <out.png>\n");
    return 2;
}

// Accepts text only if all of it is a decimal number in the range: empty text and a tail as in
// "12px" are refused. The range is checked on the long before narrowing, and strtol clamps huge
// input to its limits, so overflow is refused too. On failure the value keeps what it had.
bool ParseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string atlasFolder = "SpriteAtlases/MainSpriteAtlas";
    std::string output;
    Tavlin::Art::ContactSheetOptions options;
    // An option takes the next argument whatever it looks like. An option in last place has no
    // value, matches none of these branches and ends in the usage text, as do unknown options and
    // a second output path.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) {
            Engine::ResourceStore::SetRoot(argv[++i]);
        } else if (arg == "--atlas" && hasValue) {
            atlasFolder = argv[++i];
        } else if (arg == "--filter" && hasValue) {
            options.Filter = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            if (!ParseCount(argv[++i], 1, 64, options.Columns)) {
                std::fprintf(stderr, "--columns needs a whole number from 1 to 64\n");
                return 2;
            }
        } else if (arg == "--cell" && hasValue) {
            if (!ParseCount(argv[++i], 64, 1024, options.CellSize)) {
                std::fprintf(stderr, "--cell needs a whole number of pixels from 64 to 1024\n");
                return 2;
            }
        } else if (!arg.starts_with("--") && output.empty()) {
            output = arg;
        } else {
            return Usage();
        }
    }
    if (output.empty()) {
        return Usage();
    }
    // Loaded only after all arguments are read, so --assets and --atlas work in either order.
    const Engine::SpriteAtlas atlas = Engine::SpriteAtlas::LoadFolder(atlasFolder);
    if (atlas.Count() == 0) {
        std::fprintf(stderr, "no sprites in %s\n", atlasFolder.c_str());
        return 1;
    }
    const Engine::Result<int> drawn = Tavlin::Art::ContactSheet::Write(atlas, options, output);
    if (!drawn) {
        std::fprintf(stderr, "cannot write %s: %s\n", output.c_str(), drawn.Error().c_str());
        return 1;
    }
    std::printf("%d sprites of %zu drawn to %s\n", *drawn, atlas.Count(), output.c_str());
    SDL_Quit();
    return 0;
}
