/*
 * Keeps object templates by resource path and compares a built root with the facts declared for
 * it. Register derives the template's name from its path and stores it as a shared, constant
 * object, which Find hands out. The listing methods walk the sorted map and read only paths and
 * declared facts, so no Build function runs. Check is the one step that needs a built object, and
 * it returns readable problems instead of throwing.
 */
#include "engine/core/ObjectTemplate.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

// Sizes are floats written by hand in builders; a rounding step is not a contradiction.
constexpr float SizeTolerance = 0.01f;

std::string SizeText(const Vector2& size) {
    std::ostringstream text;
    text << size.X << "x" << size.Y;
    return text.str();
}

}  // namespace

bool TemplateFacts::RootHas(std::type_index type) const {
    for (const std::type_index& declared : RootComponents) {
        if (declared == type)
            return true;
    }
    return false;
}

// Gathers every contradiction rather than stopping at the first, so one run shows all that has to
// be corrected.
std::vector<std::string> TemplateFacts::Check(const SceneObject& builtRoot) const {
    std::vector<std::string> problems;
    const std::vector<Component*> components = builtRoot.Components();
    for (const std::type_index& declared : RootComponents) {
        bool found = false;
        for (const Component* component : components) {
            // typeid of the dereferenced pointer gives the component's dynamic type, so a class
            // derived from the declared one does not count as a match, in line with RootHas.
            if (std::type_index(typeid(*component)) == declared) {
                found = true;
                break;
            }
        }
        if (!found)
            problems.push_back("the root has no " + ComponentTypeRegistry::ReadableName(declared));
    }
    if (RootSize) {
        if (const RectTransform* rect = builtRoot.GetRectTransform()) {
            const Rect built = rect->GetRect();
            // With a declared width of 100, a built 100.005 passes and 100.02 is reported.
            if (std::abs(built.Width - RootSize->X) > SizeTolerance ||
                std::abs(built.Height - RootSize->Y) > SizeTolerance)
                problems.push_back("the root rectangle is " + SizeText({built.Width, built.Height}) +
                                   ", not " + SizeText(*RootSize));
        } else {
            problems.push_back("a size is declared but the root has no rectangle");
        }
    }
    return problems;
}

std::shared_ptr<const ObjectTemplate> TemplateRegistry::Register(std::string path,
                                                                 std::function<void(SceneObject& root)> build,
                                                                 TemplateFacts facts) {
    // The name is cut out before path is moved into the map key below:
    // "DynamicPrefabs/Popups/ShopPopup" gives "ShopPopup", and a path without a slash is used
    // whole.
    const auto slash = path.rfind('/');
    auto made = std::make_shared<const ObjectTemplate>(ObjectTemplate{
        slash == std::string::npos ? path : path.substr(slash + 1), std::move(build), std::move(facts)});
    // Replacing an entry only swaps the map's pointer; whoever holds the earlier template keeps it
    // alive and unchanged.
    _templates[std::move(path)] = made;
    return made;
}

std::shared_ptr<const ObjectTemplate> TemplateRegistry::Find(std::string_view path) const {
    const auto found = _templates.find(path);
    return found != _templates.end() ? found->second : nullptr;
}

std::vector<std::string> TemplateRegistry::List(std::string_view folder) const {
    std::vector<std::string> paths;
    for (const auto& [path, made] : _templates) {
        // A plain text prefix test: "Popups" also matches "PopupsOld/A", so end the folder with a
        // slash to stay inside it. An empty folder matches every path.
        if (path.starts_with(folder))
            paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> TemplateRegistry::FindByRootComponent(std::type_index type,
                                                               std::string_view folder) const {
    std::vector<std::string> paths;
    for (const auto& [path, made] : _templates) {
        if (path.starts_with(folder) && made->Facts.RootHas(type))
            paths.push_back(path);
    }
    return paths;
}

}  // namespace Engine
