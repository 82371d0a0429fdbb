#include "engine/render/SpriteLibrary.h"

#include "engine/base/LogSink.h"
#include "engine/render/AssetFiles.h"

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
    const bool hasExtension = std::filesystem::path(key).has_extension();
    for (const char* extension : {".svg", ".png", ""}) {
        if (hasExtension != (*extension == '\0')) {
            continue;
        }
        if (auto bytes = AssetFiles::Read(key + extension)) {
            const std::string name = std::filesystem::path(key).stem().string();
            sprite = Sprite::FromBytes(name, std::move(*bytes));
            if (sprite) {
                break;
            }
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
