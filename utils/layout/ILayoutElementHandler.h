#pragma once

namespace Tavlin::Utils {

// The animation state of a list element: appearing, disappearing, and whether it may be reused.
class ILayoutElementHandler {
public:
    virtual ~ILayoutElementHandler() = default;
    virtual void OnAddedToLayoutGroup() = 0;
    virtual void OnRemovedFromLayoutGroup() = 0;
    // The element may be hidden and shown for another item now.
    virtual bool IsReusable() = 0;
    // An appearing or disappearing animation is running.
    virtual bool IsAnimating() = 0;
};

// Implemented by a list element's main component: show this data item (called again for the same
// item when the data is refreshed).
template <typename T>
class ILayoutElementInitiator {
public:
    virtual ~ILayoutElementInitiator() = default;
    virtual void Init(const T& initialArgument) = 0;
};

}  // namespace Tavlin::Utils
