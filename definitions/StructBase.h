#pragma once

#include <string>

namespace Tavlin {

// Base of every definition row: the row's identity and its optional text key.
struct StructBase {
    int Id = 0;
    std::string IdString;

    // The key the text lookup matches: IdString, or the decimal Id when IdString is empty.
    std::string Key() const { return IdString.empty() ? std::to_string(Id) : IdString; }
};

}  // namespace Tavlin
