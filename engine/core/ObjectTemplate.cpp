#include "engine/core/ObjectTemplate.h"

#include <vector>

namespace Engine {

std::shared_ptr<const ObjectTemplate> TemplateRegistry::Register(
    std::string path, std::function<void(SceneObject& root)> build) {
    const auto slash = path.rfind('/');
    auto made = std::make_shared<const ObjectTemplate>(
        ObjectTemplate{slash == std::string::npos ? path : path.substr(slash + 1), std::move(build)});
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
        if (path.starts_with(folder))
            paths.push_back(path);
    }
    return paths;
}

}  // namespace Engine
