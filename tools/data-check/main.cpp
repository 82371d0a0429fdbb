// tavlin-data-check: checks the ten definition tables in a folder and lists every broken requirement.
// Exit status: 0 good data, 1 problems found, 2 wrong usage.

#include <filesystem>
#include <iostream>
#include <string_view>

#include "definitions/DefinitionsChecker.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        std::cerr << "usage: tavlin-data-check DIR\n"
                     "  Checks the definition tables DIR/<Table>.json (Dogs, Tables, TablesUnlock, Items,\n"
                     "  PlayerLevels, Constants, MissionsPool, MissionsDifficulty, Loca, RocketProgressRewards).\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error)) {
        std::cerr << "tavlin-data-check: " << directory.string() << " is not a folder\n";
        return 2;
    }
    const auto problems = Tavlin::DefinitionsChecker::Check(directory);
    for (const auto& problem : problems) std::cout << problem.ToString() << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found in "
                  << directory.string() << '\n';
        return 1;
    }
    std::cout << "The definitions in " << directory.string() << " are good.\n";
    return 0;
}
