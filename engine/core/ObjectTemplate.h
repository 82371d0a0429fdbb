#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/MathVector.h"

namespace Engine {

class SceneObject;

// What a template's root will be, readable without building it: the exact types of the root's
// components (the transform not counted) and the size of the root rectangle. A popup manager asks
// these to find the template of a popup type; a screen asks the size to lay out a list before any row
// exists. Declared by whoever registers the template; TemplateFacts::Check holds a build to them.
struct TemplateFacts {
    std::vector<std::type_index> RootComponents;
    std::optional<Vector2> RootSize;

    // The facts of a root carrying these components, in this order: TemplateFacts::Root<Image, Popup>().
    template <typename... Components>
    static TemplateFacts Root() {
        TemplateFacts facts;
        (facts.RootComponents.emplace_back(typeid(Components)), ...);
        return facts;
    }
    // Adds one more root component type.
    template <typename Component>
    TemplateFacts& With() {
        RootComponents.emplace_back(typeid(Component));
        return *this;
    }
    // Declares the root rectangle's size.
    TemplateFacts& Sized(Vector2 size) {
        RootSize = size;
        return *this;
    }

    // Whether the root is declared to carry a component of exactly this type.
    bool RootHas(std::type_index type) const;
    template <typename Component>
    bool RootHas() const {
        return RootHas(std::type_index(typeid(Component)));
    }

    // What in a built root contradicts these facts (a declared component type missing, a declared size
    // other than the root rectangle's, a size declared for a root without rectangle); empty when the
    // build matches. Undeclared extra components are fine.
    std::vector<std::string> Check(const SceneObject& builtRoot) const;
};

// A recipe for a tree of scene objects, the stand-in for an editor-made prefab. Build fills a fresh
// root object (already named Name) with components and children; instantiating runs it again for every
// copy, and the copy keeps the template's name.
struct ObjectTemplate {
    std::string Name;
    std::function<void(SceneObject& root)> Build;
    TemplateFacts Facts;
};

// Templates registered under resource paths ("DynamicPrefabs/Popups/ShopPopup", a dog's graphics name).
class TemplateRegistry {
public:
    // Registers (or replaces) a template; its name is the path's last part.
    std::shared_ptr<const ObjectTemplate> Register(std::string path,
                                                   std::function<void(SceneObject& root)> build,
                                                   TemplateFacts facts = {});
    // The template at a path, or nullptr.
    std::shared_ptr<const ObjectTemplate> Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    // Every registered path below a folder ("DynamicPrefabs/" lists them all), sorted.
    std::vector<std::string> List(std::string_view folder) const;
    // The paths below a folder whose declared root carries exactly this component type, sorted.
    std::vector<std::string> FindByRootComponent(std::type_index type, std::string_view folder = {}) const;

private:
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> _templates;
};

}  // namespace Engine
