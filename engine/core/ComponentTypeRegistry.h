#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

// Component types by name, so code that only has a name (a popup opened by its type name, a script)
// finds the type. A type is registered under its full name ("Tavlin::MissionsPopupBehaviour"); a
// lookup by the bare class name ("MissionsPopupBehaviour") also works while only one registered type
// has it. Types are the same for the whole process, so there is one shared registry. Main thread only.
class ComponentTypeRegistry {
public:
    static ComponentTypeRegistry& Shared();

    // Registers T under its full name; registering again is harmless.
    template <typename T>
    void Register() {
        Register(std::type_index(typeid(T)));
    }
    void Register(std::type_index type);

    // The type of that full (or unambiguous bare) name; none for an unknown or ambiguous name.
    std::optional<std::type_index> Find(std::string_view name) const;
    // The full name a type is known by (registered or not).
    static std::string ReadableName(std::type_index type);
    // Every registered full name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::type_index, std::less<>> _byFullName;
};

}  // namespace Engine
