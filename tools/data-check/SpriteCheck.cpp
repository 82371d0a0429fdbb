/*
 * Builds a set of sprite names from the files in the atlas folder, then forms six names for each
 * dog row from its Graphics text and looks each one up. Every name absent from the set becomes one
 * problem, so a row adds between zero and six. A folder that cannot be opened ends the check with
 * a single problem, while a Dogs.json that cannot be opened or parsed gives an empty list.
 */
#include "SpriteCheck.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavlin {

std::vector<DefinitionProblem> CheckDogSprites(const std::filesystem::path& definitions,
                                               const std::filesystem::path& atlas) {
    std::vector<DefinitionProblem> problems;
    std::set<std::string> sprites;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(atlas, error)) {
        if (entry.is_regular_file())
            sprites.insert(entry.path().stem().string());
    }
    // A failed open leaves the loop with nothing to visit, so this test tells an unreadable folder
    // from an empty one.
    if (error) {
        problems.push_back(
            {"", std::nullopt, "", "sprite atlas folder " + atlas.string() + " cannot be read"});
        return problems;
    }
    std::ifstream file(definitions / "Dogs.json");
    if (!file)
        return problems;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json dogs = nlohmann::json::parse(text.str(), nullptr, false);
    if (dogs.is_discarded() || !dogs.contains("Dogs") || !dogs["Dogs"].is_array())
        return problems;
    static const char* const suffixes[] = {"DogFull",     "DogIcon",    "DogPartTail",
                                           "DogPartBody", "DogPartPaw", "DogPartHead"};
    for (const auto& row : dogs["Dogs"]) {
        if (!row.is_object() || !row.contains("Graphics") || !row["Graphics"].is_string())
            continue;
        // A row without an integer Id is still checked; its problems then carry no id.
        const std::optional<int> id = row.contains("Id") && row["Id"].is_number_integer()
                                          ? std::optional<int>(row["Id"].get<int>())
                                          : std::nullopt;
        const std::string graphics = row["Graphics"].get<std::string>();
        for (const char* suffix : suffixes) {
            const std::string name = graphics + suffix;
            if (!sprites.contains(name))
                problems.push_back(
                    {"Dogs.json", id, "Graphics", "no sprite " + name + " in " + atlas.string()});
        }
    }
    return problems;
}

}  // namespace Tavlin
