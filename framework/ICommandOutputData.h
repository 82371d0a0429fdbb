#pragma once

#include <memory>
#include <vector>

#include "framework/IEventLog.h"

namespace Corvane {

// The result of one command: the loggable events it produced.
class ICommandOutputData {
public:
    virtual ~ICommandOutputData() = default;
    virtual const std::vector<std::shared_ptr<IEventLog>>& Events() const = 0;
};

}  // namespace Corvane
