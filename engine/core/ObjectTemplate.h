#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

// A recipe for a tree of scene objects, the stand-in for an editor-made prefab. Build fills a fresh
// root object (already named Name) with components and children; instantiating runs it again for every
// copy, and the copy keeps the template's name.
struct ObjectTemplate {
    std::string Name;
    std::function<void(SceneObject& root)> Build;
};

// Templates registered under resource paths ("DynamicPrefabs/Popups/ShopPopup", a dog's graphics name).
class TemplateRegistry {
public:
    // Registers (or replaces) a template; its name is the path's last part.
    std::shared_ptr<const ObjectTemplate> Register(std::string path,
                                                   std::function<void(SceneObject& root)> build);
    // The template at a path, or nullptr.
    std::shared_ptr<const ObjectTemplate> Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    // Every registered path below a folder ("DynamicPrefabs/" lists them all), sorted.
    std::vector<std::string> List(std::string_view folder) const;

private:
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> _templates;
};

}  // namespace Engine
