#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A named set of sprites looked up by sprite name ("GemsItemIcon").
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : _name(std::move(name)) {}

    // Builds an atlas from every image in an assets folder ("SpriteAtlases/MainSpriteAtlas"); each
    // sprite is named after its file without extension. A missing folder gives an empty atlas.
    static SpriteAtlas LoadFolder(std::string_view resourceFolder);

    const std::string& Name() const { return _name; }
    // Adds or replaces a sprite under a name.
    void Add(std::string name, std::shared_ptr<const Sprite> sprite);
    // The sprite with that name, or nullptr.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    std::size_t Count() const { return _sprites.size(); }
    std::vector<std::string> Names() const;

private:
    std::string _name;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

}  // namespace Engine
