#pragma once

#include <stdexcept>
#include <string>

namespace Tavlin {

// A save text that is not a readable player record (bad JSON, a member of the wrong kind).
class SaveFormatError : public std::runtime_error {
public:
    explicit SaveFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tavlin
