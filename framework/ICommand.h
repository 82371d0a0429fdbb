#pragma once

#include <memory>

#include "framework/ICommandInputData.h"
#include "framework/ICommandOutputData.h"

namespace Corvane {

// A stateless command run against a context of type T. An empty result means no output.
template <typename T>
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::unique_ptr<ICommandOutputData> Execute(T& context, const ICommandInputData& inputData) = 0;
};

}  // namespace Corvane
