// tavlin-data-check: checks the ten definition tables in a folder and lists every broken requirement,
// then that every dog's pictures are in the sprite atlas.
// Exit status: 0 good data, 1 problems found, 2 wrong usage.

#include <filesystem>
#include <iostream>
#include <string_view>

#include "SpriteCheck.h"
#include "definitions/DefinitionsChecker.h"

namespace {

// Prints to stderr, which keeps stdout for the findings, and returns the status so that main can
// end with it directly. Asking for help takes this path too and exits with 2.
int Usage() {
    std::cerr
        << "usage: tavlin-data-check DIR [--atlas ATLAS]\n"
           "  Checks the definition tables DIR/<Table>.json (Dogs, Tables, TablesUnlock, Items,\n"
           "  PlayerLevels, Constants, MissionsPool, MissionsDifficulty, Loca, RocketProgressRewards),\n"
           "  then that every dog's Graphics has its sprites in ATLAS (default: the folder\n"
           "  DIR/../SpriteAtlases/MainSpriteAtlas when it exists).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path directory;
    std::filesystem::path atlas;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "-h")
            return Usage();
        if (argument == "--atlas") {
            // A closing --atlas has no value to take. Otherwise ++i below consumes the value, so
            // the loop does not read it as the definitions folder.
            if (i + 1 >= argc)
                return Usage();
            atlas = argv[++i];
        } else if (directory.empty()) {
            directory = argument;
        } else {
            return Usage();
        }
    }
    if (directory.empty())
        return Usage();
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        std::cerr << "tavlin-data-check: " << directory.string() << " is not a folder\n";
        return 2;
    }
    // Without --atlas the default folder counts only when it exists; if not, atlas stays empty and
    // the sprite check is skipped. A folder named by the user must exist.
    if (atlas.empty()) {
        // For data/defs the joined path data/defs/../SpriteAtlases/MainSpriteAtlas is folded to
        // data/SpriteAtlases/MainSpriteAtlas, which reads better in messages.
        const auto shipped = directory / ".." / "SpriteAtlases" / "MainSpriteAtlas";
        if (std::filesystem::is_directory(shipped, error))
            atlas = shipped.lexically_normal();
    } else if (!std::filesystem::is_directory(atlas, error)) {
        std::cerr << "tavlin-data-check: " << atlas.string() << " is not a folder\n";
        return 2;
    }
    auto problems = Tavlin::DefinitionsChecker::Check(directory);
    if (!atlas.empty()) {
        // Sprite problems join the table problems, so they share one count and either kind alone
        // gives exit status 1.
        for (auto& problem : Tavlin::CheckDogSprites(directory, atlas))
            problems.push_back(std::move(problem));
    }
    for (const auto& problem : problems)
        std::cout << problem.ToString() << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found in "
                  << directory.string() << '\n';
        return 1;
    }
    std::cout << "The definitions in " << directory.string() << " are good.\n";
    return 0;
}
