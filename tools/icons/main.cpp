// tavlin-icons <icon name> <out folder> <size>...: draws the game's dog icon as
// <out folder>/<size>x<size>/apps/<icon name>.png for each size, the layout of an icon theme.
#include "engine/render/IconRaster.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// One vector source serves all sizes, so each icon is drawn at its own resolution and not scaled
// from another.
constexpr std::string_view IconImage = "SpriteAtlases/MainSpriteAtlas/dog_01DogIcon.svg";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tavlin-icons <icon name> <out folder> <size>...\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path out = argv[2];
    // Sizes are handled one by one, so a bad size stops the run with the icons before it already
    // written.
    for (int i = 3; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, parsed] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Comparing the end pointer refuses a tail as in "64px"; a number too large for an int
        // arrives as an error code.
        if (parsed != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::fprintf(stderr, "tavlin-icons: not a size from 8 to 1024: %s\n", argv[i]);
            return 2;
        }
        const std::string folderName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = out / folderName / "apps";
        std::error_code error;
        // A folder that already exists is no error, so the tool can be run again over its own
        // output. A size of 48 gives 48x48/apps.
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "tavlin-icons: %s\n", error.message().c_str());
            return 1;
        }
        if (const Engine::Result<void> written =
                Engine::IconRaster::WritePng(IconImage, size, folder / (name + ".png"));
            !written) {
            std::fprintf(stderr, "tavlin-icons: %s\n", written.Error().c_str());
            return 1;
        }
    }
    return 0;
}
