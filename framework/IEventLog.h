#pragma once

#include <string>

namespace Corvane {

// A game event that can be written to an event log.
class IEventLog {
public:
    virtual ~IEventLog() = default;
    virtual std::string EventName() const = 0;
};

}  // namespace Corvane
