#pragma once

namespace Corvane {

// Something that takes a tick once per frame.
class IUpdateContext {
public:
    virtual ~IUpdateContext() = default;
    virtual void TickUpdate() = 0;
};

}  // namespace Corvane
