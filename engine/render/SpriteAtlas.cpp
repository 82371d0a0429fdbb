/*
 * Builds a map from names to sprites out of a resource folder and answers lookups by name.
 * LoadFolder gets its pictures through the shared SpriteLibrary, so the atlas and the library hold
 * the same Sprite objects, and a picture that fails to load is left out.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/base/ResourceStore.h"
#include "engine/render/SpriteLibrary.h"

#include <filesystem>

namespace Engine {

SpriteAtlas SpriteAtlas::LoadFolder(std::string_view resourceFolder) {
    SpriteAtlas atlas(std::filesystem::path(std::string(resourceFolder)).filename().string());
    for (const std::string& fileName : ResourceStore::List(resourceFolder)) {
        const std::string file = std::string(resourceFolder) + "/" + fileName;
        const std::filesystem::path path(file);
        const std::string extension = path.extension().string();
        // The comparison is case-sensitive, so a file ending in ".PNG" is skipped.
        if (extension != ".svg" && extension != ".png") {
            continue;
        }
        if (auto sprite = SpriteLibrary::Shared().Load(file)) {
            // Files that differ only in extension share a name, and the one listed later replaces
            // the earlier.
            atlas.Add(path.stem().string(), std::move(sprite));
        }
    }
    return atlas;
}

void SpriteAtlas::Add(std::string name, std::shared_ptr<const Sprite> sprite) {
    _sprites[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    if (auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second;
    }
    return nullptr;
}

// The names come out sorted, in the map's order.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) {
        names.push_back(name);
    }
    return names;
}

}  // namespace Engine
