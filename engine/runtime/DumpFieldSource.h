#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

// A component that adds fields of its own to its object's entry in the harness's UI dump, beside the
// path, type, text, rectangle and interactable flag every entry has. A tutorial arrow, say, names the
// step it belongs to and the control it points at. Implement it next to Component.
class DumpFieldSource {
public:
    virtual ~DumpFieldSource() = default;
    // Adds members to the entry; members it sets replace the standard ones of the same name.
    virtual void AddDumpFields(nlohmann::ordered_json& entry) const = 0;
};

}  // namespace Engine
