#pragma once

namespace Corvane {

// The scene component that owns an application, seen from the framework: the engine's application
// component implements it. The application holds it without owning it; the component clears it
// (CommonApplication::SetRoot(nullptr)) before it goes away.
class IApplicationRoot {
public:
    virtual ~IApplicationRoot() = default;
};

}  // namespace Corvane
