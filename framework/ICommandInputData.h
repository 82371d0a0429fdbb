#pragma once

#include <string>

namespace Corvane {

// The input record of one command; its concrete type selects the command that runs.
class ICommandInputData {
public:
    virtual ~ICommandInputData() = default;
    virtual std::string GetCommandName() const = 0;
};

}  // namespace Corvane
