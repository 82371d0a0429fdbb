#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tavlin {

// Development utility: writes a C++ header with one string constant per text, e.g. for the tutorial
// step names, so that code can name them without typing the texts.
class ConstCollectionGenerator {
public:
    // Writes "<outputRoot>/Generated/<name>Collection.h" holding struct <name>Collection with
    // AddToCollection of every text in order, replacing the file. outputRoot defaults to the build's
    // generated-sources folder (on every target's include path). Throws std::invalid_argument when name
    // is not an identifier and std::filesystem::filesystem_error when the file cannot be written.
    static std::filesystem::path CreateFile(const std::string& name, const std::vector<std::string>& source,
                                            const std::filesystem::path& outputRoot = DefaultOutputRoot());

    // One declaration: static constexpr std::string_view <CONSTANT> = "<name>";
    // The constant is name with "_" before every capital A to Z that is not the first character, upper-cased.
    static std::string AddToCollection(std::string_view name);

    // The constant name of a text, by the rule above.
    static std::string ConstantName(std::string_view name);

    static std::filesystem::path DefaultOutputRoot();
};

}  // namespace Tavlin
