#include "engine/render/SpriteLibrary.h"

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"

#include <filesystem>

namespace Engine {

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

std::shared_ptr<const Sprite> SpriteLibrary::Load(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto found = _loaded.find(key); found != _loaded.end()) {
        return found->second;
    }
    std::shared_ptr<const Sprite> sprite;
    if (ResourceStore::IsSafePath(key)) {
        if (auto bytes = ResourceStore::ReadBinary(key)) {
            sprite = Sprite::FromBytes(std::filesystem::path(key).stem().string(), std::move(*bytes));
        }
    }
    if (!sprite) {
        if (_reportedMissing.insert(key).second) {
            LogSink::Write(LogKind::Warning, "Sprite not found: " + key);
        }
        return nullptr;
    }
    _loaded.emplace(key, sprite);
    return sprite;
}

void SpriteLibrary::Clear() {
    _loaded.clear();
    _reportedMissing.clear();
}

}  // namespace Engine
