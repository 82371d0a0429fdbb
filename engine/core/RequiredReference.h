#pragma once

#include "engine/core/Component.h"

#include <set>
#include <string>
#include <string_view>

namespace Engine {

// Remembers which required references of a world's components were reported missing, so that a
// component built again and again (a list row, a popup opened every minute) warns once, not every time.
// A world service; RequireRef installs it on first use.
class RequiredReferenceReport {
public:
    // Whether this is the first report for the key.
    bool FirstReport(const std::string& key) { return _reported.insert(key).second; }

private:
    std::set<std::string> _reported;
};

// Logs a warning, once per object path and field, that a reference the scene builder had to set on a
// component is empty. Returns whether the reference is set, so that callers can skip what needs it.
bool ReportMissingReference(const Component& owner, std::string_view field);

// Whether a reference (a Ref, pointer or shared pointer) a scene builder must set is set; warns once
// when it is not. Use it where a component starts, e.g. RequireRef(*this, "Icon", Icon).
template <typename Reference>
bool RequireRef(const Component& owner, std::string_view field, const Reference& reference) {
    if (static_cast<bool>(reference)) {
        return true;
    }
    return ReportMissingReference(owner, field);
}

}  // namespace Engine
