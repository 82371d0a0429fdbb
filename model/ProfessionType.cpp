/*
 * Translates between professions and their names through one table indexed by the enumerator's
 * value.
 */
#include "model/ProfessionType.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Tavlin {

namespace {
// The order must follow the enumerator values, since both functions use the position as the value:
// index 3 is "Physics".
constexpr std::array<std::string_view, 6> Names = {"None",    "Astronomy",   "Chemistry",
                                                   "Physics", "Engineering", "History"};
}

// An enum can hold a number without an enumerator through a cast, so the index is checked first.
std::string_view ProfessionTypeName(ProfessionType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(Names.size())) {
        throw std::out_of_range("ProfessionType value " + std::to_string(value) + " is out of range");
    }
    return Names[static_cast<std::size_t>(value)];
}

std::optional<ProfessionType> ProfessionTypeFromText(std::string_view name) {
    for (std::size_t index = 0; index < Names.size(); ++index) {
        if (Names[index] == name)
            return static_cast<ProfessionType>(index);
    }
    return std::nullopt;
}

}  // namespace Tavlin
