#pragma once

#include <optional>
#include <string_view>

namespace Tavlin {

// The professions a dog can have; the names are the texts of StructDog.Skill1..3 and of mission slots.
enum class ProfessionType : int {
    None = 0,
    Astronomy = 1,
    Chemistry = 2,
    Physics = 3,
    Engineering = 4,
    History = 5
};

// The enumerator's name ("None", "Astronomy", ...); throws std::out_of_range for any other value.
std::string_view ProfessionTypeName(ProfessionType type);

// The profession with exactly this name, or nothing.
std::optional<ProfessionType> ProfessionTypeFromText(std::string_view name);

}  // namespace Tavlin
