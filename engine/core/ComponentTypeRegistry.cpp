/*
 * Maps demangled C++ type names to type_index values so that code can find a type from text.
 * ReadableName produces the key that Register stores, and Find compares a name with those keys
 * whole first, then by their last part.
 */
#include "engine/core/ComponentTypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

ComponentTypeRegistry& ComponentTypeRegistry::Shared() {
    static ComponentTypeRegistry registry;
    return registry;
}

void ComponentTypeRegistry::Register(std::type_index type) {
    _byFullName.insert_or_assign(ReadableName(type), type);
}

std::optional<std::type_index> ComponentTypeRegistry::Find(std::string_view name) const {
    if (name.empty())
        return std::nullopt;
    if (const auto found = _byFullName.find(name); found != _byFullName.end())
        return found->second;
    // A bare name is not a key, so every entry is scanned, and the scan goes on after a match
    // because a second one makes the name ambiguous.
    std::optional<std::type_index> match;
    for (const auto& [fullName, type] : _byFullName) {
        // In "Tavlin::ShopPopup" the last "::" is at index 6, so the bare name starts at 8.
        const auto separator = fullName.rfind("::");
        const std::string_view bare = separator == std::string::npos
                                          ? std::string_view(fullName)
                                          : std::string_view(fullName).substr(separator + 2);
        if (bare != name)
            continue;
        if (match)
            return std::nullopt;  // two namespaces share the class name: the caller must say which
        match = type;
    }
    return match;
}

std::string ComponentTypeRegistry::ReadableName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::vector<std::string> ComponentTypeRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_byFullName.size());
    for (const auto& [name, type] : _byFullName)
        names.push_back(name);
    return names;
}

}  // namespace Engine
